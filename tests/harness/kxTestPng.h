// PNG fixtures for the image tests, written with libpng itself so that every colour type and bit
// depth the reader meets can be produced.
#pragma once

#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

struct kxTestPngLayout {
  int width;
  int height;
  int colourType;
  int bitDepth;
  std::vector<unsigned char> rows;  // height rows of packed samples, big-endian for 16 bits
  bool interlaced = false;
};

// Writes the PNG to path; false when libpng fails.
inline bool kxTestPng_write(const std::string& path, const kxTestPngLayout& layout) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, layout.width, layout.height, layout.bitDepth, layout.colourType,
               layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_color palette[2] = {{255, 0, 0}, {0, 0, 255}};
  if (layout.colourType == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, palette, 2);
  png_write_info(png, info);
  size_t rowBytes = layout.rows.size() / layout.height;
  std::vector<png_bytep> rows(layout.height);
  for (int y = 0; y < layout.height; y++) rows[y] = const_cast<png_bytep>(layout.rows.data() + y * rowBytes);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
  return true;
}

inline std::vector<unsigned char> kxTestPng_bytes(const std::string& path) {
  std::vector<unsigned char> out;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return out;
  int c;
  while ((c = std::fgetc(f)) != EOF) out.push_back(static_cast<unsigned char>(c));
  std::fclose(f);
  return out;
}

inline void kxTestPng_putBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}
