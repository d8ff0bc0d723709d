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

# install_deps [--game | --package]
install_deps() {
    step "Checking the Debian packages (scripts/install-deps.sh $*)"
    sh "$ROOT/scripts/install-deps.sh" "$@"
}

# configure FOLDER [CMAKE OPTIONS...]
configure() {
    folder=$1
    shift
    step "Configuring $folder"
    cmake -S "$ROOT" -B "$ROOT/$folder" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
}

# configure_game: configures build/, the run folder, for the game and its data. A fresh one
# leaves the tests out; one that ./test made keeps its options.
configure_game() {
    if [ -f "$ROOT/build/CMakeCache.txt" ]; then
        configure build
    else
        configure build -DSENVARO_TESTS=OFF
    fi
}

# configure_build FOLDER [CMAKE OPTIONS...]: configures and builds everything, the data included.
configure_build() {
    configure "$@"
    step "Building $1 with $JOBS jobs (the program, the data in $1/ and what the options add)"
    cmake --build "$ROOT/$1" -j "$JOBS"
}

# run_tests FOLDER: every test; when only window tests (e2e.*) failed, those once more, one at a
# time. They drive a real X server with wall-clock waits, which a loaded machine can fall behind;
# any other failure, or a window test failing twice, fails the run.
run_tests() {
    step "Running every test in $1"
    if ctest --test-dir "$ROOT/$1" --output-on-failure -j "$JOBS"; then
        return 0
    fi
    failed="$ROOT/$1/Testing/Temporary/LastTestsFailed.log"
    if [ ! -s "$failed" ] || grep -qv ':e2e\.' "$failed"; then
        return 1
    fi
    step "Running the failed window tests once more, one at a time: $(cut -d: -f2 "$failed" | tr '\n' ' ')"
    ctest --test-dir "$ROOT/$1" --output-on-failure --rerun-failed -j 1
}

# check_data FOLDER: checks the packed archive against the data manifest, where the project's
# shared documents sit beside the checkout.
check_data() {
    checker="${SENVARO_CHECK_DATA:-$ROOT/../shared/check-data.py}"
    if [ ! -f "$checker" ]; then
        step "Skipping the data check: no check-data.py at $checker (set SENVARO_CHECK_DATA)"
        return 0
    fi
    step "Checking $1/Senvaro.physfs and $1/intro.wmv against the data manifest"
    tmp=$(mktemp -d)
    # The movie lives beside the archive, so check the unpacked folder with it as well.
    python3 "$checker" "$ROOT/$1/Senvaro.physfs" | tail -n 3
    cp -r "$ROOT/$1/data/." "$tmp/" && cp "$ROOT/$1/intro.wmv" "$tmp/"
    status=0
    python3 "$checker" "$tmp" > "$tmp.log" || status=$?
    tail -n 3 "$tmp.log"
    if [ "$status" -ne 0 ]; then cat "$tmp.log"; fi
    rm -rf "$tmp" "$tmp.log"
    return "$status"
}
