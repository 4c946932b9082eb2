#include "tool/settings_file.h"

#include <optional>

#include "platform/file_store.h"
#include "platform/module_path.h"
#include "platform/settings_location.h"
#include "tool/format_num.h"
#include "tool/ini_document.h"

std::string ProgramDirectory(ModulePath& module) {
    // Without a directory part there is no place to name; the caller gets an empty text.
    return FolderOf(module.ExecutablePath());
}

std::optional<std::string> SettingsFile::Stored(std::string_view section,
                                                std::string_view key) const {
    if (!fileName_.empty()) {
        if (std::optional<std::string> text = files_.ReadAll(fileName_)) {
            if (std::optional<IniDocument> doc = IniDocument::Parse(*text)) {
                return doc->Get(section, key);
            }
        }
    }
    return std::nullopt;
}

std::string SettingsFile::ReadIniString(std::string_view section, std::string_view key,
                                        std::string_view def) const {
    std::optional<std::string> stored = Stored(section, key);
    return stored ? *stored : std::string(def);
}

int32_t SettingsFile::ReadIniInt(std::string_view section, std::string_view key, int32_t def,
                                 int32_t min, int32_t max) const {
    int32_t v = def;
    if (std::optional<std::string> stored = Stored(section, key)) {
        v = ProfileInt(*stored);
    }
    if (v < min) {
        v = min;
    }
    if (v > max) {
        v = max;
    }
    return v;
}

bool SettingsFile::WriteIniInt(std::string_view section, std::string_view key, int32_t value) {
    if (fileName_.empty()) {
        return false;
    }
    std::optional<std::string> text = files_.ReadAll(fileName_);
    if (!text) {
        // A file that is there but cannot be read must not be replaced by one holding only
        // this value.
        if (files_.Exists(fileName_)) {
            return false;
        }
        text.emplace();
    }
    std::optional<IniDocument> doc = IniDocument::Parse(*text);
    if (!doc || !doc->Set(section, key, FormatNum(value, 0))) {
        return false;
    }
    std::string updated = doc->Text();
    if (updated == *text) {
        return true;  // already stored; spare the disk a rewrite
    }
    return files_.ReplaceAtomically(fileName_, updated);
}
