#pragma once
// Folders resolved during one piece of work (a build), so each is looked up on the disk once:
// while a cache is in use on a thread (PathCacheUse), toNativePath there starts each absolute
// path from the longest folder it resolved before and walks only the rest, and takes the drives
// as they were when it first needed them. Only folders that were found are kept, so a folder
// made later is found as usual; drop the cache when the work ends, since folders may also go.

#include <memory>

namespace orvane::platform {

class PathCache {
public:
    PathCache();
    ~PathCache();
    PathCache(const PathCache&) = delete;
    PathCache& operator=(const PathCache&) = delete;

    struct State;
    State& state() { return *m_state; }

private:
    std::unique_ptr<State> m_state;
};

// Puts a cache in use on the calling thread for its lifetime; the one in use before comes back.
class PathCacheUse {
public:
    explicit PathCacheUse(PathCache& cache);
    ~PathCacheUse();
    PathCacheUse(const PathCacheUse&) = delete;
    PathCacheUse& operator=(const PathCacheUse&) = delete;

private:
    PathCache* m_previous;
};

// True while a cache is in use on the calling thread.
bool pathCacheInUse();

} // namespace orvane::platform
