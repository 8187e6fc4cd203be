// The GIF reader: every image of a GIF 87 file (GIF 89 files with a warning, their
// extension blocks skipped) at a place the user drags it to, with its colour table
// as the current palette.
#pragma once

#include "imagefiles/byte_reader.h"
#include "imagefiles/image_sink.h"

#include <cstdint>

// 0 when the file was read, -1 when it cannot be opened, or the placement step's
// non-zero value when the user cancelled the placement of an image. Ends the program
// for a file that is not a GIF file or whose image data end too early.
int16_t read_gif_file(const char* name, ImageSink& sink, const LoadOptions& options);
// The same from bytes already open; `name` is only told in messages.
int16_t readGif(const char* name, ByteReader& input, ImageSink& sink, const LoadOptions& options);
