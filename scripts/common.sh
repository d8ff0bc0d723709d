# Shared steps of ./play, ./test and .ci/run: installing packages, configuring and building.
# Sourced, not run. Every step says what it does.

ROOT=$(CDPATH= cd -- "$(dirname -- "$0")" && pwd)
while [ ! -f "$ROOT/CMakeLists.txt" ] && [ "$ROOT" != "/" ]; do ROOT=$(dirname "$ROOT"); done

# At most six compile jobs: the build machines are shared.
if [ -z "${JOBS:-}" ]; then
    JOBS=$(nproc 2>/dev/null || echo 2)
    if [ "$JOBS" -gt 6 ]; then JOBS=6; fi
fi

step() {
    echo
    echo "==> $*"
}

install_deps() {
    step "Checking the Debian packages (scripts/install-deps.sh)"
    sh "$ROOT/scripts/install-deps.sh"
}

# configure_build FOLDER [CMAKE OPTIONS...]
configure_build() {
    folder=$1
    shift
    step "Configuring $folder"
    cmake -S "$ROOT" -B "$ROOT/$folder" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
    step "Building $folder with $JOBS jobs"
    cmake --build "$ROOT/$folder" -j "$JOBS"
}

# run_tests FOLDER
run_tests() {
    step "Running every test in $1"
    ctest --test-dir "$ROOT/$1" --output-on-failure -j "$JOBS"
}
