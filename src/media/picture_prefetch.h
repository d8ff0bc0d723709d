// Pictures decoded ahead on worker threads while the loading screen runs. The loaders still ask
// for each picture in their own order through loadSurface, which takes the one decoded ahead when
// there is one; a picture that failed in any way is loaded again the usual way, so the warnings,
// their order and the loading steps stay what they were.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

// Most worker threads.
constexpr int MOST_PICTURE_WORKERS = 8;
// Worker threads for the cores this process may run on, less the main thread's; 0 on one core,
// where everything is decoded on the main thread as before. At most MOST_PICTURE_WORKERS. A
// given count ("0" to "8", the test hook SENVARO_PICTURE_WORKERS) is taken instead; anything else
// in it is ignored.
[[nodiscard]] int pictureWorkerCount(const char* given = nullptr);
// The .png files of the data archive (the first archive file of the search path, read only where
// the archive is what the search path gives), without those of a language folder ("eng", "ger")
// other than the given language; empty without an archive. Those under the folders of
// `loadingOrder` come first, folder by folder in that order (the order the loaders ask in), then
// the rest.
[[nodiscard]] std::vector<std::string> archivePicturesFor(const std::string& language,
                                                          const std::vector<std::string>& loadingOrder);
// Starts `workers` threads decoding the pictures (lowered paths), in the given order. Nothing
// with no workers or no paths.
void startPicturePrefetch(const std::vector<std::string>& paths, int workers);
// The picture decoded ahead for path (the caller frees it), waiting while a worker decodes it;
// null when it is not among the prefetched, was taken already, is not decoded yet (the caller
// decodes it then) or failed (the caller's load gives the warning).
[[nodiscard]] SDL_Surface* takePrefetchedPicture(const std::string& path);
// Stops and joins the workers and frees every picture decoded ahead and not taken.
void stopPicturePrefetch();
