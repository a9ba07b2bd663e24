/*
 * Converts between Image and PNG files through libpng's simplified API, with one zeroed png_image
 * carrying size, format and error text from call to call.
 */
#include "platform/render/PngFile.h"

#include <png.h>

#include <cstring>

bool WritePng(const std::string& path, const Image& image, std::string* error) {
  // libpng gets only a bare pointer, so the buffer must hold exactly four bytes per pixel: 2x3
  // needs 24.
  if (image.width < 1 || image.height < 1 ||
      image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
    if (error) *error = "the picture is empty or its pixels do not match its size";
    return false;
  }
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGBA;
  if (!png_image_write_to_file(&png, path.c_str(), 0, image.rgba.data(), 0, nullptr)) {
    if (error) *error = png.message;
    png_image_free(&png);
    return false;
  }
  return true;
}

std::optional<Image> ReadPng(const std::string& path, std::string* error) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) {
    if (error) *error = png.message;
    return std::nullopt;
  }
  // Set after the header read, which fills in the file's own format; finishing the read then
  // converts to RGBA.
  png.format = PNG_FORMAT_RGBA;
  // Checked before the pixels are allocated; the largest accepted picture takes 16384 * 16384 * 4
  // bytes, 1 GiB.
  if (png.width > 16384 || png.height > 16384) {
    if (error) *error = "the picture is too large";
    png_image_free(&png);
    return std::nullopt;
  }
  Image image(static_cast<int>(png.width), static_cast<int>(png.height));
  if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
    if (error) *error = png.message;
    png_image_free(&png);
    return std::nullopt;
  }
  return image;
}
