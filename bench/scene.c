// SPDX-License-Identifier: MIT
// Paints a scene for bench/compare.sh: an 8-bit picture of COLUMNS x ROWS
// framed cels on a background of index 0, its cel name list, and the boxes
// that the floor programs (floor.c) write as cels.
//
//   scene WIDTH HEIGHT COLUMNS ROWS FOLDER
//
// FOLDER gets set.bmp, set.cpn (a "<" line, one name a frame, a "%" line)
// and boxes: the picture's name, the palette file's name, then one line a
// cel, "NAME LEFT TOP RIGHT BOTTOM", the cel's cells (inclusive, row 0 at the
// top). Each frame is a one-pixel border with its inside filled two cells in
// from it, so its cel is that filled box.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static void Put(unsigned char* at, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) at[i] = (unsigned char)(value >> (8 * i));
}

static FILE* OpenIn(const char* folder, const char* name) {
  char path[4096];
  snprintf(path, sizeof path, "%s/%s", folder, name);
  FILE* file = fopen(path, "wb");
  if (file == NULL) {
    perror(path);
    exit(1);
  }
  return file;
}

static void Close(FILE* file) {
  if (fclose(file) != 0) {
    perror("scene");
    exit(1);
  }
}

int main(int argc, char** argv) {
  if (argc != 6) {
    fprintf(stderr, "usage: scene WIDTH HEIGHT COLUMNS ROWS FOLDER\n");
    return 2;
  }
  const int width = atoi(argv[1]), height = atoi(argv[2]);
  const int columns = atoi(argv[3]), rows = atoi(argv[4]);
  const char* folder = argv[5];
  const int cellWidth = columns > 0 ? width / columns : 0;
  const int cellHeight = rows > 0 ? height / rows : 0;
  if (width < 8 || height < 8 || height > 600 || cellWidth < 10 || cellHeight < 10) {
    fprintf(stderr, "scene: at most 600 rows, and each frame's cell at least 10 x 10\n");
    return 2;
  }

  unsigned char* cells = calloc((size_t)width * height, 1);
  if (cells == NULL) return 1;
  FILE* list = OpenIn(folder, "set.cpn");
  FILE* boxes = OpenIn(folder, "boxes");
  fprintf(list, "<set.bmp\n");
  fprintf(boxes, "set.bmp\nset.Kcf\n");
  int frame = 0;
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column, ++frame) {
      const int left = column * cellWidth + 2, top = row * cellHeight + 2;
      const int right = left + cellWidth - 5, bottom = top + cellHeight - 5;
      const unsigned char border = (unsigned char)(1 + frame % 100);
      for (int x = left; x <= right; ++x)
        cells[(size_t)top * width + x] = cells[(size_t)bottom * width + x] = border;
      for (int y = top; y <= bottom; ++y)
        cells[(size_t)y * width + left] = cells[(size_t)y * width + right] = border;
      for (int y = top + 2; y <= bottom - 2; ++y)
        for (int x = left + 2; x <= right - 2; ++x)
          cells[(size_t)y * width + x] = (unsigned char)(120 + (x * 3 + y + frame) % 130);
      fprintf(list, "cel%04d\n", frame);
      fprintf(boxes, "cel%04d.Cel %d %d %d %d\n", frame, left + 2, top + 2, right - 2, bottom - 2);
    }
  fprintf(list, "%%set\n");
  Close(list);
  Close(boxes);

  // A bottom-up 8-bit BMP with 256 distinct colours.
  const int stride = (width + 3) & ~3;
  const uint32_t offset = 14 + 40 + 256 * 4;
  unsigned char head[14 + 40 + 256 * 4] = {'B', 'M'};
  Put(head + 2, offset + (uint32_t)stride * height, 4);
  Put(head + 10, offset, 4);
  Put(head + 14, 40, 4);
  Put(head + 18, (uint32_t)width, 4);
  Put(head + 22, (uint32_t)height, 4);
  Put(head + 26, 1, 2);
  Put(head + 28, 8, 2);
  Put(head + 46, 256, 4);
  for (int i = 0; i < 256; ++i) {
    unsigned char* entry = head + 54 + 4 * i;  // blue, green, red
    entry[0] = (unsigned char)(i * 7);
    entry[1] = (unsigned char)(255 - i);
    entry[2] = (unsigned char)i;
  }
  FILE* picture = OpenIn(folder, "set.bmp");
  fwrite(head, 1, sizeof head, picture);
  unsigned char pad[4] = {0};
  for (int y = height - 1; y >= 0; --y) {
    fwrite(cells + (size_t)y * width, 1, (size_t)width, picture);
    fwrite(pad, 1, (size_t)(stride - width), picture);
  }
  Close(picture);
  free(cells);
  return 0;
}
