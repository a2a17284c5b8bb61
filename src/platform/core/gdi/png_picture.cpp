// SPDX-License-Identifier: MIT
// PNG pictures (png_pictures.h): a palette or greyscale PNG of at most 8
// bits, decoded with libpng, becomes the bitmap file of the same picture in
// memory, so that the picture loader, the palette, the read-back and the
// cutting are those of a BMP. libpng reports its errors through a callback
// that jumps back out of the decoding; everything the decoding fills lives in
// one record made before, so nothing is lost or leaked on the way out.
//
// libpng is loaded (dlopen) when the first PNG is read, not at every start:
// with zlib it costs a run about a quarter of a millisecond to map and
// relocate, and most pictures are bitmap files. Each call goes through the
// table below, filled from the library the header was made for.
#include <dlfcn.h>
#include <png.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/files/files_internal.h"
#include "platform/core/gdi/bitmap_file.h"
#include "platform/png_pictures.h"

namespace {

static_assert(PNG_LIBPNG_VER_SONUM == 16, "the library's name below is libpng 1.6's");
constexpr char LibraryName[] = "libpng16.so.16";

// Every libpng function this file calls, with the header's own types.
// clang-format off
#define PICTRIM_PNG_CALLS(X) \
  X(png_create_read_struct) \
  X(png_create_info_struct) \
  X(png_destroy_read_struct) \
  X(png_set_read_fn) \
  X(png_set_keep_unknown_chunks) \
  X(png_set_chunk_malloc_max) \
  X(png_set_chunk_cache_max) \
  X(png_set_user_limits) \
  X(png_set_longjmp_fn) \
  X(png_read_info) \
  X(png_get_IHDR) \
  X(png_get_PLTE) \
  X(png_set_packing) \
  X(png_set_interlace_handling) \
  X(png_read_update_info) \
  X(png_read_image) \
  X(png_read_end) \
  X(png_get_error_ptr) \
  X(png_get_io_ptr) \
  X(png_longjmp) \
  X(png_error)
// clang-format on

struct Libpng {
#define PICTRIM_PNG_POINTER(name) decltype(&::name) name = nullptr;
  PICTRIM_PNG_CALLS(PICTRIM_PNG_POINTER)
#undef PICTRIM_PNG_POINTER
  bool loaded = false;
  std::string error;  // why it could not be loaded
};

// The library, loaded at the first call; `loaded` false when it cannot be.
const Libpng& LoadLibpng() {
  static const Libpng library = [] {
    Libpng table;
    void* handle = dlopen(LibraryName, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      const char* error = dlerror();
      table.error = error != nullptr ? error : LibraryName;
      return table;
    }
    bool all = true;
#define PICTRIM_PNG_LOOK_UP(name)                                            \
  table.name = reinterpret_cast<decltype(table.name)>(dlsym(handle, #name)); \
  all = all && table.name != nullptr;
    PICTRIM_PNG_CALLS(PICTRIM_PNG_LOOK_UP)
#undef PICTRIM_PNG_LOOK_UP
    table.loaded = all;
    if (!all) table.error = std::string(LibraryName) + ": a function is missing";
    return table;
  }();
  return library;
}

// From here on each libpng name (png_jmpbuf's png_set_longjmp_fn too) is
// the loaded library's; PngAsBitmapFile calls none before the load.
// clang-format off
#define png_create_read_struct (LoadLibpng().png_create_read_struct)
#define png_create_info_struct (LoadLibpng().png_create_info_struct)
#define png_destroy_read_struct (LoadLibpng().png_destroy_read_struct)
#define png_set_read_fn (LoadLibpng().png_set_read_fn)
#define png_set_keep_unknown_chunks (LoadLibpng().png_set_keep_unknown_chunks)
#define png_set_chunk_malloc_max (LoadLibpng().png_set_chunk_malloc_max)
#define png_set_chunk_cache_max (LoadLibpng().png_set_chunk_cache_max)
#define png_set_user_limits (LoadLibpng().png_set_user_limits)
#define png_set_longjmp_fn (LoadLibpng().png_set_longjmp_fn)
#define png_read_info (LoadLibpng().png_read_info)
#define png_get_IHDR (LoadLibpng().png_get_IHDR)
#define png_get_PLTE (LoadLibpng().png_get_PLTE)
#define png_set_packing (LoadLibpng().png_set_packing)
#define png_set_interlace_handling (LoadLibpng().png_set_interlace_handling)
#define png_read_update_info (LoadLibpng().png_read_update_info)
#define png_read_image (LoadLibpng().png_read_image)
#define png_read_end (LoadLibpng().png_read_end)
#define png_get_error_ptr (LoadLibpng().png_get_error_ptr)
#define png_get_io_ptr (LoadLibpng().png_get_io_ptr)
#define png_longjmp (LoadLibpng().png_longjmp)
#define png_error (LoadLibpng().png_error)
// clang-format on

constexpr int Widest = 32767;  // the widest picture whose width the header's 16 bits hold
// Ancillary chunks kept at once: none is kept (all are skipped), but 0 would
// mean no limit.
constexpr png_uint_32 MostCachedChunks = 16;

bool PngPicturesOn = false;
png_uint_32 MostRows = 0;  // the conversion run's limit, as SetPngPictures gives it
PngFailure LastFailure = {PNG_REASON_NONE, ""};

// What one decoding reads and fills.
struct PngDecode {
  int fd;
  PngFailure failure = {PNG_REASON_NONE, ""};  // why it stopped; none while it goes on
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  std::vector<png_color> colors;  // the colour table
  std::vector<png_byte> pixels;   // one byte a pixel, rows top first
  std::vector<png_bytep> rows;    // into `pixels`
};

// libpng's message is kept unless the reading said why first.
void Fail(png_structp png, png_const_charp message) {
  auto* decode = static_cast<PngDecode*>(png_get_error_ptr(png));
  if (decode->failure.reason == PNG_REASON_NONE)
    decode->failure = {PNG_REASON_DAMAGED, message != nullptr ? message : ""};
  png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

void ReadBytes(png_structp png, png_bytep data, size_t length) {
  auto* decode = static_cast<PngDecode*>(png_get_io_ptr(png));
  size_t done = 0;
  while (done < length) {
    ssize_t n = read(decode->fd, data + done, length - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      decode->failure.reason = PNG_REASON_ENDS_EARLY;
      png_error(png, "end of file");
    }
    done += static_cast<size_t>(n);
  }
}

// Why a picture of this header cannot be cut, or PNG_REASON_NONE.
PngFailureReason Refusal(int colorType, int bitDepth, png_uint_32 width, png_uint_32 height) {
  if (colorType == PNG_COLOR_TYPE_RGB || colorType == PNG_COLOR_TYPE_RGB_ALPHA)
    return PNG_REASON_TRUECOLOUR;
  if (colorType == PNG_COLOR_TYPE_GRAY_ALPHA) return PNG_REASON_GREY_ALPHA;
  if (bitDepth > 8) return PNG_REASON_GREY_16;
  if (height > MostRows) return PNG_REASON_TOO_TALL;
  if (width > Widest) return PNG_REASON_TOO_WIDE;
  return PNG_REASON_NONE;
}

// The palette, or the greys of a greyscale picture.
void TakeColors(png_structp png, png_infop info, int colorType, int bitDepth, PngDecode* decode) {
  if (colorType == PNG_COLOR_TYPE_PALETTE) {
    png_colorp palette = nullptr;
    int count = 0;
    if (png_get_PLTE(png, info, &palette, &count) != 0)
      decode->colors.assign(palette, palette + count);
    return;
  }
  const int levels = 1 << bitDepth;
  for (int v = 0; v < levels; ++v) {
    const auto grey = static_cast<png_byte>(v * 255 / (levels - 1));
    decode->colors.push_back({grey, grey, grey});
  }
}

// Only IHDR, PLTE, IDAT and IEND are read; every other chunk (text, colour
// profiles, transparency, unknown ones) is skipped unread, and none may be
// larger than a palette picture's image data. The user limits stand above
// the program's own, so too tall and too wide keep their own reasons.
void LimitChunks(png_structp png) {
  static const png_byte Transparency[] = {'t', 'R', 'N', 'S', '\0'};
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, Transparency, 1);
  // No chunk that a palette picture needs is larger than its image data (the
  // rows with their filter bytes), which libpng reads in pieces anyway.
  const png_uint_32 rows = MostRows > 0 ? MostRows : 1;
  png_set_chunk_malloc_max(png, png_alloc_size_t{rows} * (Widest + 1));
  png_set_chunk_cache_max(png, MostCachedChunks);
  png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
}

// Every call that may jump back is in here; its own variables never change
// after the jump's target is set.
bool DecodeImage(png_structp png, png_infop info, PngDecode* decode) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  int bitDepth = 0, colorType = 0;
  png_get_IHDR(png, info, &decode->width, &decode->height, &bitDepth, &colorType, nullptr, nullptr,
               nullptr);
  const PngFailureReason refusal = Refusal(colorType, bitDepth, decode->width, decode->height);
  if (refusal != PNG_REASON_NONE) {
    decode->failure.reason = refusal;
    return false;
  }
  TakeColors(png, info, colorType, bitDepth, decode);
  png_set_packing(png);  // 1, 2 and 4 bits become one byte a pixel, values unscaled
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  decode->pixels.assign(static_cast<size_t>(decode->width) * decode->height, 0);
  for (png_uint_32 y = 0; y < decode->height; ++y)
    decode->rows.push_back(decode->pixels.data() + static_cast<size_t>(y) * decode->width);
  png_read_image(png, decode->rows.data());
  png_read_end(png, nullptr);  // the chunks after the image are checked too
  return true;
}

// The bitmap file: file header, 40-byte header, colour table, 8-bit rows
// bottom-up, each padded to four bytes.
std::string BitmapFile(const PngDecode& decode) {
  const size_t stride = (decode.width + 3) & ~static_cast<size_t>(3);
  const size_t table = 4 * decode.colors.size();
  const size_t offset = dib::FileHeaderSize + dib::InfoHeaderSize + table;
  std::string file = dib::FileHeaders({.width = static_cast<int32_t>(decode.width),
                                       .height = static_cast<int32_t>(decode.height),
                                       .bitCount = 8,
                                       .colors = static_cast<uint32_t>(decode.colors.size()),
                                       .imageBytes = static_cast<uint32_t>(stride * decode.height),
                                       .pelsPerMeter = 0});
  file.resize(offset + stride * decode.height, '\0');
  for (size_t i = 0; i < decode.colors.size(); ++i) {
    const size_t at = dib::FileHeaderSize + dib::InfoHeaderSize + 4 * i;
    file[at] = static_cast<char>(decode.colors[i].blue);
    file[at + 1] = static_cast<char>(decode.colors[i].green);
    file[at + 2] = static_cast<char>(decode.colors[i].red);
  }
  for (png_uint_32 y = 0; y < decode.height; ++y)
    std::memcpy(&file[offset + stride * (decode.height - 1 - y)], decode.rows[y], decode.width);
  return file;
}

// A descriptor of the bytes, in memory only; -1 when it cannot be had.
int MemoryFile(const std::string& bytes) {
  int fd = memfd_create("pictrim-png", MFD_CLOEXEC);
  if (fd < 0) return -1;
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      close(fd);
      return -1;
    }
    done += static_cast<size_t>(n);
  }
  lseek(fd, 0, SEEK_SET);
  return fd;
}

// The eight bytes every PNG file begins with, compared without the library.
bool HasPngSignature(int fd) {
  static const png_byte Signature[8] = {137, 'P', 'N', 'G', '\r', '\n', 26, '\n'};
  png_byte signature[8];
  ssize_t n = pread(fd, signature, sizeof signature, 0);
  return n == static_cast<ssize_t>(sizeof signature) &&
         std::memcmp(signature, Signature, sizeof signature) == 0;
}

}  // namespace

void SetPngPictures(int on, int mostRows) {
  PngPicturesOn = on != 0;
  MostRows = mostRows > 0 ? static_cast<png_uint_32>(mostRows) : 0;
  LastFailure = {PNG_REASON_NONE, ""};
}

const PngFailure& PngPictureFailure() {
  return LastFailure;
}

namespace files {

int PngAsBitmapFile(int fd) {
  LastFailure = {PNG_REASON_NONE, ""};
  if (!PngPicturesOn || !HasPngSignature(fd)) return fd;
  if (!LoadLibpng().loaded) {
    close(fd);
    LastFailure = {PNG_REASON_UNDECODED, LoadLibpng().error};
    return -1;
  }
  PngDecode decode;
  decode.fd = fd;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &decode, Fail, IgnoreWarning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  bool decoded = false;
  if (info != nullptr) {
    png_set_read_fn(png, &decode, ReadBytes);
    LimitChunks(png);
    decoded = DecodeImage(png, info, &decode);
  } else {
    decode.failure.reason = PNG_REASON_NO_ROOM;
  }
  png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
  close(fd);
  if (!decoded) {
    LastFailure = decode.failure;
    if (LastFailure.reason == PNG_REASON_NONE) LastFailure.reason = PNG_REASON_UNDECODED;
    return -1;
  }
  int memory = MemoryFile(BitmapFile(decode));
  if (memory < 0) LastFailure.reason = PNG_REASON_NO_ROOM_FOR_BITMAP;
  return memory;
}

}  // namespace files
