// Runs the profile-file parser over arbitrary bytes and checks that what it
// understood survives writing: the written form reads back as the same
// document, a value set reads back as set, and a removed key is gone.
#include "system/ProfileDocument.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

using platform::ProfileDocument;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ProfileDocument document = ProfileDocument::parse(bytes);
    // Lines it does not understand are kept as they stand, so the written
    // bytes may differ (a stray CR); what it understood must not.
    ProfileDocument reread = ProfileDocument::parse(document.serialize());
    if (reread.sectionNames() != document.sectionNames())
        std::abort();
    for (const std::string& section : document.sectionNames()) {
        for (const std::string& key : document.keyNames(section)) {
            std::optional<std::string> value = document.value(section, key);
            if (!value || reread.value(section, key) != value)
                std::abort();
        }
    }

    // Take the first section and key the input names, if any, and change them.
    std::string section = document.sectionNames().empty() ? "Nubrik" : document.sectionNames().front();
    if (document.setValue(section, "Fuzz Key", "-1 value")) {
        if (document.value(section, "fuzz key") != std::string("-1 value"))
            std::abort();
        ProfileDocument changed = ProfileDocument::parse(document.serialize());
        if (changed.value(section, "FUZZ KEY") != std::string("-1 value"))
            std::abort();
        changed.removeKey(section, "fuzz key");
        if (changed.value(section, "Fuzz Key"))
            std::abort();
    }
    return 0;
}
