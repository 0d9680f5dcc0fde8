/*
 * Reads eight named channels of an OpenEXR file into flat vectors, one value per pixel of the data
 * window, row after row. ReadExr points the library's frame buffer at those vectors, then fills
 * them all in one call.
 */
#pragma once

// An OpenEXR file's raw channels as OpenEXR's own library reads them back.

#include <ImfChannelList.h>
#include <ImfFrameBuffer.h>
#include <ImfHeader.h>
#include <ImfInputFile.h>
#include <half.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The file's channels as OpenEXR reads them.
struct ReadBack {
    Imf::Header header;
    std::vector<uint32_t> n;
    std::vector<float> nf, t, dex, dey;
    std::vector<half> r, g, b;
};

inline ReadBack ReadExr(const std::string& path) {
    Imf::InputFile file(path.c_str());
    ReadBack read;
    read.header = file.header();
    const Imath::Box2i window = file.header().dataWindow();
    // The window's bounds are inclusive, hence the + 1: columns 0 to 22 make 23.
    const size_t count =
        size_t(window.max.x - window.min.x + 1) * size_t(window.max.y - window.min.y + 1);
    Imf::FrameBuffer frame;
    // Sized before its slice is made, since the slice keeps the raw pointer; a later resize could
    // leave it dangling.
    read.n.resize(count);
    frame.insert("N", Imf::Slice::Make(Imf::UINT, read.n.data(), window));
    for (auto [name, plane] : {std::pair{"NF", &read.nf}, std::pair{"T", &read.t},
                               std::pair{"DEX", &read.dex}, std::pair{"DEY", &read.dey}}) {
        plane->resize(count);
        frame.insert(name, Imf::Slice::Make(Imf::FLOAT, plane->data(), window));
    }
    for (auto [name, plane] :
         {std::pair{"R", &read.r}, std::pair{"G", &read.g}, std::pair{"B", &read.b}}) {
        plane->resize(count);
        frame.insert(name, Imf::Slice::Make(Imf::HALF, plane->data(), window));
    }
    file.setFrameBuffer(frame);
    file.readPixels(window.min.y, window.max.y);
    return read;
}
