#pragma once
// How a shown video ad ended.
#include <optional>
#include <string>
#include <string_view>

enum class ShowResult { Finished, Skipped, Failed };

/// "Finished", "Skipped", "Failed".
const char* ShowResultName(ShowResult r);
/// "finished", "skipped" or "failed", in any letter case; nothing for anything else.
std::optional<ShowResult> ParseShowResult(std::string_view text);
