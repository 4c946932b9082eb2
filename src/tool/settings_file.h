#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class FileStore;
class ModulePath;

inline constexpr const char* kSettingsFileName = "Vardel.ini";

// Directory of the running executable, ending in '/'.
std::string ProgramDirectory(ModulePath& module);

// The settings file: whole numbers under sections and keys, names matched without regard to
// letter case. Every read and every write goes to the file; nothing is kept in memory.
class SettingsFile {
  public:
    explicit SettingsFile(FileStore& files) : files_(files) {}

    // Empty until start-up names the file; reads then give defaults and writes fail.
    void SetFileName(std::string path) { fileName_ = std::move(path); }
    const std::string& FileName() const { return fileName_; }

    // The stored number, or `def` when file, section or key is missing; then raised to `min`
    // and lowered to `max`, in that order.
    int32_t ReadIniInt(std::string_view section, std::string_view key, int32_t def, int32_t min,
                       int32_t max) const;
    // The stored text, blanks around it removed, or `def` when file, section or key is missing.
    std::string ReadIniString(std::string_view section, std::string_view key,
                              std::string_view def) const;
    // Stores `value` as plain decimal text, creating file, section and key as needed.
    bool WriteIniInt(std::string_view section, std::string_view key, int32_t value);

  private:
    std::optional<std::string> Stored(std::string_view section, std::string_view key) const;

    FileStore& files_;
    std::string fileName_;
};
