// Feeds arbitrary bytes to the macro store loader and the single-macro import, as files.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "macro/MacroStore.h"
#include "util/Checksum.h"

namespace {

// The store writes (and flushes) real files: on a memory file system (/dev/shm) a run costs
// microseconds instead of a disk flush, so fuzzing gets through many inputs a second.
const std::string& Folder() {
    static const std::string folder = [] {
        const bool shm =
            std::filesystem::is_directory("/dev/shm") && ::access("/dev/shm", W_OK) == 0;
        std::string pattern = std::string(shm ? "/dev/shm" : "/tmp") + "/m412-fuzz-macro-XXXXXX";
        const char* made = mkdtemp(pattern.data());
        return std::string(made != nullptr ? made : "/tmp") + "/";
    }();
    return folder;
}

void Write(const std::string& path, const uint8_t* data, size_t size) {
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    macro::MacroStore store(Folder());
    // As a store: mostly the sizes are wrong, so also try the input with a right checksum
    // at the right size to reach the loaded-store paths.
    Write(store.storePath(), data, size);
    store.LoadMacroStore(macro::StoreList::Rebuild);
    std::string image(macro::kStoreFileSize, '\0');
    std::copy_n(data, std::min(size, image.size() - 2), image.begin());
    auto* bytes = reinterpret_cast<uint8_t*>(image.data());
    macro::WriteU16(bytes + image.size() - 2,
                    util::Sum16(macro::kStoreChecksumStart, bytes, image.size() - 2));
    Write(store.storePath(), bytes, image.size());
    if (store.LoadMacroStore(macro::StoreList::Rebuild)) {
        for (int i = 0; i < store.count(); ++i) {
            macro::KeyRecord record = store.record(i);
            (void)store.FindMacroByEvents(record, i);
            store.AdoptMacroByName(record);
        }
    }

    // As a macro file, with its checksum made right.
    std::string file(macro::kMacroFileSize, '\0');
    std::copy_n(data, std::min(size, file.size() - 2), file.begin());
    auto* macroBytes = reinterpret_cast<uint8_t*>(file.data());
    macro::WriteU16(macroBytes + 300, util::Sum16(macro::kMacroFileChecksumStart, macroBytes, 300));
    const std::string path = Folder() + "in.macro";
    Write(path, macroBytes, file.size());
    (void)store.ImportMacroFile(path);
    return 0;
}
