// Pictures decoded ahead: a queue in the loaders' likely order, workers that read and decode, and
// the main thread taking what is ready or decoding the rest itself.
#include "media/picture_prefetch.h"

#include <physfs.h>
#include <sched.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "media/images.h"
#include "platform/asset_file.h"

namespace {

// Decoded pictures not yet taken hold at most this many bytes: the workers wait beyond it, so the
// peak memory of loading stays near what the game keeps.
constexpr std::size_t MOST_HELD_BYTES = 48u << 20;

// An entry goes from Queued to Decoding to Done or Failed, and then to Taken. One that the main
// thread asks for before a worker begins goes straight from Queued to Taken. Stages change only
// under the mutex once the workers run.
enum class Stage { Queued, Decoding, Done, Failed, Taken };

// The entry owns its surface while Done; takePrefetchedPicture hands it to the caller and clears
// the pointer.
struct Entry {
    std::string path;
    Stage stage = Stage::Queued;
    SDL_Surface* surface = nullptr;
};

// Shared by the main thread and the workers. The entries must not grow or shrink once workers run,
// because both sides keep references to them while the mutex is released.
struct Prefetch {
    std::mutex mutex;
    // Serves workers waiting for room or the stop, and the main thread waiting for a picture, so
    // notify_all is needed to reach the right one.
    std::condition_variable changed;
    std::vector<Entry> entries;
    // Maps a path to its position in entries. Lookups use the lower-case path, so the paths given
    // must be lower case to be found.
    std::unordered_map<std::string, std::size_t> index;
    std::size_t next = 0;  // the first entry that may still be queued
    std::size_t heldBytes = 0;
    bool stopping = false;
    std::vector<std::thread> workers;
};

// Null while no prefetch runs. The pointer is read without a lock, so start, take and stop must
// not run at the same time.
Prefetch* gPrefetch = nullptr;

// Bytes of pixel rows, padding included: a 640 by 400 picture with a pitch of 2560 counts 1024000.
std::size_t surfaceBytes(const SDL_Surface* surface) {
    return static_cast<std::size_t>(surface->pitch) * static_cast<std::size_t>(surface->h);
}

// The whole file, or false; prints nothing (a failure is the main thread's to report).
bool readQuietly(const std::string& path, std::vector<unsigned char>& bytes) {
    PHYSFS_File* file = PHYSFS_openRead(path.c_str());
    if (!file) return false;
    const PHYSFS_sint64 length = PHYSFS_fileLength(file);
    // Refuses an empty file and the -1 of an unknown length. The upper bound lets decodePicture
    // pass the size on as an int.
    bool ok = length > 0 && length <= INT32_MAX;
    if (ok) {
        bytes.resize(static_cast<std::size_t>(length));
        ok = PHYSFS_readBytes(file, bytes.data(), static_cast<PHYSFS_uint64>(length)) == length;
    }
    PHYSFS_close(file);
    return ok;
}

// Holds the mutex except while reading and decoding, so workers run side by side and the main
// thread can take pictures meanwhile.
void decodeAhead(Prefetch& prefetch) {
    std::vector<unsigned char> bytes;
    std::unique_lock<std::mutex> lock(prefetch.mutex);
    for (;;) {
        // The limit is tested before a picture is begun, so each worker may carry the total past
        // it by one picture. When no entries are left, the workers sleep here until the stop.
        prefetch.changed.wait(lock, [&] {
            return prefetch.stopping ||
                   (prefetch.next < prefetch.entries.size() && prefetch.heldBytes < MOST_HELD_BYTES);
        });
        if (prefetch.stopping) return;
        // Entries the main thread took meanwhile are skipped.
        while (prefetch.next < prefetch.entries.size() &&
               prefetch.entries[prefetch.next].stage != Stage::Queued)
            ++prefetch.next;
        if (prefetch.next >= prefetch.entries.size()) continue;
        Entry& mine = prefetch.entries[prefetch.next++];
        // Marked before the unlock: other workers then pass this entry by, and the main thread
        // waits for it instead of decoding it again.
        mine.stage = Stage::Decoding;
        const std::string path = mine.path;
        lock.unlock();
        SDL_Surface* surface = readQuietly(path, bytes) ? decodePicture(bytes) : nullptr;
        lock.lock();
        mine.surface = surface;
        // For a failed picture the main thread gets null, loads the file itself and prints the
        // warning.
        mine.stage = surface ? Stage::Done : Stage::Failed;
        if (surface) prefetch.heldBytes += surfaceBytes(surface);
        prefetch.changed.notify_all();
    }
}

// A worker thread is not one of SDL's, so SDL's thread-local data (its error text) is freed here.
void work(Prefetch& prefetch) {
    decodeAhead(prefetch);
    SDL_TLSCleanup();
}

int usableCores() {
#ifdef CPU_COUNT
    // The affinity mask counts the processors this process may run on, which can be fewer than the
    // machine has.
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
#endif
    // May be 0 when unknown; pictureWorkerCount then clamps the resulting -1 to 0 workers.
    return static_cast<int>(std::thread::hardware_concurrency());
}

bool isPng(const std::string& name) { return name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0; }

// Walks the folders recursively and adds the PNG files whose path is all lower case, as a lookup
// could not find the others. Folders of the other language are passed over at any depth.
void collect(const std::string& folder, const std::string& archive, const std::string& language,
             std::vector<std::string>& out) {
    char** names = PHYSFS_enumerateFiles(folder.c_str());
    if (!names) return;
    for (char** name = names; *name; ++name) {
        const std::string entry = *name;
        const std::string path = folder.empty() ? entry : folder + "/" + entry;
        PHYSFS_Stat stat;
        if (!PHYSFS_stat(path.c_str(), &stat)) continue;
        if (stat.filetype == PHYSFS_FILETYPE_DIRECTORY) {
            const bool otherLanguage = (entry == "eng" || entry == "ger") && entry != language;
            if (!otherLanguage) collect(path, archive, language, out);
        } else if (isPng(path) && toLowerPath(path) == path) {
            // A file of the same path elsewhere in the search path may hide the archive's. Such a
            // file is left out, since PhysFS would open it and not the archived one.
            const char* real = PHYSFS_getRealDir(path.c_str());
            if (real && archive == real) out.push_back(path);
        }
    }
    PHYSFS_freeList(names);
}

}  // namespace

// A single digit from 0 to the maximum is taken as it stands, and 0 turns prefetching off. Null,
// empty or longer text such as "12" falls back to the usable cores less one, which is left for the
// main thread.
int pictureWorkerCount(const char* given) {
    if (given && given[0] >= '0' && given[0] <= '0' + MOST_PICTURE_WORKERS && given[1] == '\0') return given[0] - '0';
    return std::clamp(usableCores() - 1, 0, MOST_PICTURE_WORKERS);
}

std::vector<std::string> archivePicturesFor(const std::string& language,
                                            const std::vector<std::string>& loadingOrder) {
    std::vector<std::string> out;
    if (!PHYSFS_isInit()) return out;
    char** paths = PHYSFS_getSearchPath();
    if (!paths) return out;
    std::string archive;
    std::error_code error;
    // The first entry of the search path that is a regular file, not a folder, counts as the
    // archive. The error argument keeps an unreadable path from throwing.
    for (char** p = paths; *p && archive.empty(); ++p)
        if (std::filesystem::is_regular_file(*p, error)) archive = *p;
    PHYSFS_freeList(paths);
    if (!archive.empty()) collect("", archive, language, out);
    // The position of the first listed folder that contains the path. The added slash keeps "menu"
    // from matching "menus/a.png"; paths in no listed folder come last.
    const auto rank = [&](const std::string& path) {
        for (std::size_t i = 0; i < loadingOrder.size(); ++i)
            if (path.compare(0, loadingOrder[i].size() + 1, loadingOrder[i] + "/") == 0) return i;
        return loadingOrder.size();
    };
    // The stable sort keeps the order of the walk among pictures of equal rank.
    std::stable_sort(out.begin(), out.end(),
                     [&](const std::string& a, const std::string& b) { return rank(a) < rank(b); });
    return out;
}

void startPicturePrefetch(const std::vector<std::string>& paths, int workers) {
    stopPicturePrefetch();
    if (workers <= 0 || paths.empty()) return;
    gPrefetch = new Prefetch;
    for (const std::string& path : paths) {
        // A path given twice keeps its first place, so each picture is decoded only once.
        if (gPrefetch->index.count(path)) continue;
        gPrefetch->index.emplace(path, gPrefetch->entries.size());
        gPrefetch->entries.push_back(Entry{path});
    }
    // Threads start only after the queue is complete, because they hold references into it.
    for (int i = 0; i < workers; ++i) gPrefetch->workers.emplace_back(work, std::ref(*gPrefetch));
}

SDL_Surface* takePrefetchedPicture(const std::string& path) {
    if (!gPrefetch) return nullptr;
    Prefetch& prefetch = *gPrefetch;
    std::unique_lock<std::mutex> lock(prefetch.mutex);
    const auto found = prefetch.index.find(toLowerPath(path));
    if (found == prefetch.index.end()) return nullptr;
    Entry& entry = prefetch.entries[found->second];
    if (entry.stage == Stage::Queued) {
        entry.stage = Stage::Taken;  // not begun: the caller decodes it at once, as before
        return nullptr;
    }
    // A picture already being decoded is waited for, which is shorter than starting it anew.
    prefetch.changed.wait(lock, [&] { return entry.stage != Stage::Decoding; });
    // Failed and already Taken entries give null, so asking twice for a path makes the caller load
    // it again.
    SDL_Surface* surface = entry.stage == Stage::Done ? entry.surface : nullptr;
    entry.surface = nullptr;
    entry.stage = Stage::Taken;
    if (surface) {
        // Frees room under the limit, so workers waiting for it are woken.
        prefetch.heldBytes -= surfaceBytes(surface);
        prefetch.changed.notify_all();
    }
    return surface;
}

void stopPicturePrefetch() {
    if (!gPrefetch) return;
    {
        // Set under the mutex so that a worker between its test and its sleep cannot miss the
        // wake-up.
        std::lock_guard<std::mutex> lock(gPrefetch->mutex);
        gPrefetch->stopping = true;
    }
    gPrefetch->changed.notify_all();
    // A worker finishes the picture in hand before it sees the stop, so this may wait for one
    // decode. After the joins the entries need no lock.
    for (std::thread& worker : gPrefetch->workers) worker.join();
    for (Entry& entry : gPrefetch->entries)
        if (entry.surface) SDL_FreeSurface(entry.surface);
    delete gPrefetch;
    gPrefetch = nullptr;
#ifdef __GLIBC__
    // The workers' allocation arenas keep what the loaders freed; it goes back to the system.
    malloc_trim(0);
#endif
}
