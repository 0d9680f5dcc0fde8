#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "atomic_file.h"
#include "dib_image.h"
#include "file_result.h"
#include "image_encoder.h"
#include "pixel_data.h"

// An OpenEXR file of an image with the data of its pixels, in the raw channels that
// colouring tools read:
// - N, UINT: the count;
// - NF, FLOAT: the fraction, so that N + NF is the continuous iteration value;
// - T, FLOAT: the phase;
// - DEX, DEY, FLOAT: the distance estimate's vector (deRe, deIm);
// - R, G, B, HALF: the colours, linear (see exr_file.cpp).
// Scan lines from the top, ZIP compressed; the data window is the image, pixels square.

// Writes the file band after band of whole rows, top band first.
class ExrEncoder {
  public:
    explicit ExrEncoder(RandomAccessSink& sink);
    ExrEncoder(const ExrEncoder&) = delete;
    ExrEncoder& operator=(const ExrEncoder&) = delete;
    // Without a successful Finish, the sink is left with part of a file.
    ~ExrEncoder();

    // Writes the header of a width x height file; once.
    FileResult Start(int32_t width, int32_t height);
    // The next rows down: data and image of the same size, as wide as the file.
    FileResult WriteBand(const PixelData& data, const DibImage& image);
    // After the last band: completes the file's structure. The sink must still be committed.
    FileResult Finish();

  private:
    struct State;
    std::unique_ptr<State> m_state;
};

// The file at a path, complete or absent: nothing takes the path's place before Commit.
// Opened once.
class ExrFileWriter {
  public:
    explicit ExrFileWriter(std::string path);

    FileResult Open(int32_t width, int32_t height);
    FileResult WriteBand(const PixelData& data, const DibImage& image);
    // After the last band.
    FileResult Commit();
    // Leaves the path as it was; also what destroying the writer before Commit does.
    void Discard();

  private:
    AtomicFileWriter m_file;
    AtomicFileSink m_sink{m_file};
    ExrEncoder m_encoder{m_sink};
};

// The whole image and its data (of the same size) in one band.
FileResult WriteExrFile(const std::string& path, const PixelData& data, const DibImage& image);
