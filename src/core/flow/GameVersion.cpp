// The game's version, shown in logs.
extern const char* const kBrimvaultVersion;
const char* const kBrimvaultVersion = "0.1.0";
