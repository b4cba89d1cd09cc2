// A file being written through a FileSystem. Data reaches stable storage only
// after Sync(); Close() does not sync.
#pragma once

#include <string_view>

namespace platform {

class WritableFile {
public:
    virtual ~WritableFile() = default;
    virtual bool Append(std::string_view data) = 0;
    virtual bool Sync() = 0;
    virtual bool Close() = 0;
};

}  // namespace platform
