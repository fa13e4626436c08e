// The program's profile settings: QSettings("Ovik", "Kelmora"), one section per group.
// Model text is CP932; the store holds Unicode, so strings convert here and nowhere else.
#pragma once

#include <QString>
#include <string>

namespace kel {

inline constexpr const char* kProfileOrganisation = "Ovik";
inline constexpr const char* kProfileApplication = "Kelmora";

// A missing value, or one that is not an integer, gives def.
int GetProfileInt(const char* section, const char* key, int def);
void WriteProfileInt(const char* section, const char* key, int value);

// CP932 in and out; a missing value, or one without a CP932 form, gives def.
std::string GetProfileString(const char* section, const char* key, const std::string& def);
void WriteProfileString(const char* section, const char* key, const std::string& cp932);

// Unicode texts such as file paths.
QString GetProfileText(const char* section, const char* key, const QString& def);
void WriteProfileText(const char* section, const char* key, const QString& value);
void RemoveProfileValue(const char* section, const char* key);

// While one lives, every read and write above goes to one open store, which is written back
// once when the outermost batch ends; without one, each write is written back at once.
class ProfileBatch {
public:
    ProfileBatch();
    ~ProfileBatch();
    ProfileBatch(const ProfileBatch&) = delete;
    ProfileBatch& operator=(const ProfileBatch&) = delete;
};

}  // namespace kel
