// SPDX-License-Identifier: MIT
// The floor for bench/compare.sh: what a cut cannot do without. It reads the
// scene's picture whole and writes each cel of its boxes file (see scene.c)
// and the palette file, with the bytes pictrim-cut writes for that scene,
// and nothing else: no list, no frames to find, no settings.
//
//   floor [--atomic] FOLDER
//
// Plain: each file is created (or truncated) under its own name and written.
// --atomic: each file is written under a temporary name beside it and
// renamed into place, the least an output that is never left half-written
// costs.
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static int Atomic;

static void Fail(const char* what) {
  perror(what);
  exit(1);
}

static unsigned char* ReadWhole(const char* name, size_t* size) {
  int fd = open(name, O_RDONLY | O_CLOEXEC);
  struct stat info;
  if (fd < 0 || fstat(fd, &info) != 0) Fail(name);
  unsigned char* bytes = malloc((size_t)info.st_size + 1);
  if (bytes == NULL) Fail(name);
  size_t done = 0;
  while (done < (size_t)info.st_size) {
    ssize_t n = read(fd, bytes + done, (size_t)info.st_size - done);
    if (n <= 0) Fail(name);
    done += (size_t)n;
  }
  close(fd);
  bytes[done] = '\0';
  *size = done;
  return bytes;
}

static void WriteFile(const char* name, const unsigned char* bytes, size_t size) {
  char temporary[300];
  snprintf(temporary, sizeof temporary, ".%s.floor", name);
  const char* path = Atomic ? temporary : name;
  int fd = open(path, O_WRONLY | O_CREAT | O_CLOEXEC | (Atomic ? O_EXCL : O_TRUNC), 0666);
  if (fd < 0 || write(fd, bytes, size) != (ssize_t)size || close(fd) != 0) Fail(path);
  if (Atomic && rename(temporary, name) != 0) Fail(name);
}

static uint32_t Le(const unsigned char* p, int bytes) {
  uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | p[i];
  return value;
}

int main(int argc, char** argv) {
  int arg = 1;
  if (arg < argc && strcmp(argv[arg], "--atomic") == 0) Atomic = 1, ++arg;
  if (arg + 1 != argc) {
    fprintf(stderr, "usage: floor [--atomic] FOLDER\n");
    return 2;
  }
  if (chdir(argv[arg]) != 0) Fail(argv[arg]);

  size_t listSize;
  char* boxes = (char*)ReadWhole("boxes", &listSize);
  char pictureName[256], paletteName[256];
  int used = 0;
  if (sscanf(boxes, "%255s %255s%n", pictureName, paletteName, &used) != 2) Fail("boxes");
  size_t pictureSize;
  const unsigned char* file = ReadWhole(pictureName, &pictureSize);
  const unsigned char* info = file + 14;
  const int width = (int)Le(info + 4, 4), height = (int)Le(info + 8, 4);
  const int stride = (width + 3) & ~3;
  const unsigned char* rows = file + Le(file + 10, 4);

  unsigned char* cel = malloc(32 + (size_t)width * height);
  if (cel == NULL) Fail("floor");
  const char* line = boxes + used;
  char name[256];
  int left, top, right, bottom;
  while (sscanf(line, "%255s %d %d %d %d%n", name, &left, &top, &right, &bottom, &used) == 5) {
    line += used;
    const int w = right - left + 1, h = bottom - top + 1;
    memset(cel, 0, 32);
    memcpy(cel, "KiSS\x20\x08", 6);
    cel[8] = (unsigned char)w, cel[9] = (unsigned char)(w >> 8);
    cel[10] = (unsigned char)h, cel[11] = (unsigned char)(h >> 8);
    for (int y = top; y <= bottom; ++y)  // the file's rows are bottom-up
      memcpy(cel + 32 + (size_t)(y - top) * w, rows + (size_t)(height - 1 - y) * stride + left,
             (size_t)w);
    WriteFile(name, cel, 32 + (size_t)w * h);
  }

  unsigned char palette[32 + 256 * 3] = {'K', 'i', 'S', 'S', 0x10, 24, 0, 0, 0, 1, 1};
  const unsigned char* table = info + Le(info, 4);
  for (int i = 0; i < 256; ++i) {
    palette[32 + 3 * i] = table[4 * i + 2];
    palette[32 + 3 * i + 1] = table[4 * i + 1];
    palette[32 + 3 * i + 2] = table[4 * i];
  }
  WriteFile(paletteName, palette, sizeof palette);
  return 0;
}
