#pragma once
// PNG files for screenshots and test pictures.
#include <optional>
#include <string>

#include "platform/render/Image.h"

/// Writes the picture (RGBA, rows from the top); on failure returns false and sets `error` if given.
bool WritePng(const std::string& path, const Image& image, std::string* error = nullptr);
/// Reads a PNG as RGBA with rows from the top; nullopt (and `error`) when it cannot.
std::optional<Image> ReadPng(const std::string& path, std::string* error = nullptr);
