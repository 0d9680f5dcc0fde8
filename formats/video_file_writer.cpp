/*
 * Passes images through a compressor into an AVI file, from Open through WriteFrame to Finish. A
 * non-null m_compressor marks the writer as open, and each failure once open, as well as Finish,
 * resets it, so that later calls are refused. Compressed frames come back through m_sink, which
 * appends them to m_avi.
 */
#include "video_file_writer.h"
#include "language.h"
#include "message_format.h"

// Hands the failure back so that callers can clean up and return in one statement. It also serves
// when Open fails before a compressor exists.
FileResult VideoFileWriter::Abandon(FileResult failure) {
    m_compressor.reset();
    m_avi.Abandon();
    return failure;
}

FileResult VideoFileWriter::Open(const VideoCompressorSettings& settings, int32_t width,
                                 int32_t height, int32_t framesPerSecond, int32_t frameCount) {
    // The compressor comes first because the file needs its format; wrong settings are thus
    // refused before m_avi is opened.
    FileResult created =
        CreateVideoCompressor(settings, width, height, framesPerSecond, m_compressor);
    if (!created.ok())
        return Abandon(created);
    if (FileResult opened = m_avi.Open(m_compressor->Format(), frameCount); !opened.ok())
        return Abandon(opened);
    m_nWidth = width;
    m_nHeight = height;
    m_nFrameCount = frameCount;
    m_nFramesGiven = 0;
    // The sink captures this, so the writer must stay at the same address while it is open.
    m_sink = [this](const void* data, size_t size, bool keyFrame) {
        return m_avi.WriteFrame(data, size, keyFrame);
    };
    return {};
}

FileResult VideoFileWriter::WriteFrame(const DibImage& image) {
    if (!m_compressor)
        return FileResult::Failure(FileErrorKind::Write, Messages::tr("Fichier non ouvert."));
    if (!image.IsValid() || image.Width() != m_nWidth || image.Height() != m_nHeight) {
        return Abandon(FileResult::Failure(
            FileErrorKind::Write,
            Messages::Format(
                Messages::tr("L'image (%1 × %2) n'a pas la taille de la vidéo (%3 × %4)."),
                {std::to_string(image.Width()), std::to_string(image.Height()),
                 std::to_string(m_nWidth), std::to_string(m_nHeight)})));
    }
    // With a count of 3, a fourth image gives up the whole file, including the three accepted
    // before.
    if (m_nFramesGiven >= m_nFrameCount) {
        return Abandon(FileResult::Failure(
            FileErrorKind::Write, Messages::Format(Messages::tr("La vidéo a déjà ses %1 images."),
                                                   {std::to_string(m_nFrameCount)})));
    }
    // Counts images given, not frames written, as an encoder may hold some back.
    ++m_nFramesGiven;
    if (FileResult done = m_compressor->Compress(image.bits.get(), m_sink); !done.ok())
        return Abandon(done);
    return {};
}

FileResult VideoFileWriter::Finish() {
    if (!m_compressor)
        return FileResult::Failure(FileErrorKind::Write, Messages::tr("Fichier non ouvert."));
    if (FileResult flushed = m_compressor->Flush(m_sink); !flushed.ok())
        return Abandon(flushed);
    // Released before the file is finished, so the writer counts as closed even if that last step
    // fails.
    m_compressor.reset();
    return m_avi.Finish();
}
