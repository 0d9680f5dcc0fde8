/*
 * Lets a sequence be computed over several runs, with the files on disk as the only record of
 * progress. PrepareKeyframeFolder comes first, since it makes the folder and ties it to one
 * sequence; ComputeKeyframe does neither. A run can then ask KeyframeIsComplete about each number
 * and compute those that are lacking.
 */
#include "keyframe_folder.h"

#include <filesystem>

#include "atomic_file.h"
#include "file_reading.h"
#include "keyframe_data.h"
#include "keyframe_file.h"
#include "keyframe_manifest.h"
#include "language.h"
#include "message_format.h"

FileResult PrepareKeyframeFolder(const std::string& dir, const KeyframeSequence& sequence) {
    if (FileResult made = MakeFolder(dir); !made.ok())
        return made;
    const std::string path = (std::filesystem::path(dir) / kKeyframeManifestName).string();
    const std::string manifest = EncodeKeyframeManifest(sequence);
    if (!std::filesystem::exists(path))
        return WriteWholeFile(path, manifest.data(), manifest.size());
    std::string present;
    // The limit is one byte past the expected length, so that a longer file beginning with the
    // same text still compares unequal.
    if (FileResult read = ReadFilePrefix(path, manifest.size() + 1, present); !read.ok())
        return read;
    // The comparison is of the whole text: another count, size, format or end view is enough to
    // refuse the folder.
    if (present != manifest) {
        return FileResult::Failure(
            FileErrorKind::Invalid,
            Messages::Format(Messages::tr("Le dossier « %1 » contient les images clés d'une autre "
                                          "séquence (voir « %2 ») : choisissez un autre dossier."),
                             {dir, path}));
    }
    return {};
}

std::string KeyframePath(const std::string& dir, const KeyframeSequence& sequence, int32_t k) {
    return (std::filesystem::path(dir) / KeyframeFileName(k, sequence.format)).string();
}

bool KeyframeIsComplete(const std::string& dir, const KeyframeSequence& sequence, int32_t k) {
    const std::string path = KeyframePath(dir, sequence, k);
    DibImage present;
    // Reads the file in full instead of trusting that it exists, so a damaged file or one of the
    // wrong size counts as missing and is computed again.
    return std::filesystem::exists(path) && ReadKeyframeColours(path, sequence, k, present).ok();
}

FileResult ComputeKeyframe(const std::string& dir, const KeyframeSequence& sequence, int32_t k,
                           int threads, std::atomic<int32_t>* rowsDone, uint64_t* iterations,
                           KeptOrbits* kept) {
    const FractalView view = KeyframeView(sequence.end, sequence.width, sequence.height, k);
    // Checked before any memory is taken: this failure is the view's own and would come back at
    // each attempt, hence Invalid and not Write.
    if (std::string problem = view.Problem(); !problem.empty())
        return FileResult::Failure(
            FileErrorKind::Invalid,
            Messages::Format(Messages::tr("Image clé %1 : %2"), {std::to_string(k), problem}));
    PixelData data;
    DibImage image;
    // The message gives KeyframeBytes' estimate: a 1920 x 1080 view that is not deep counts 34
    // bytes a pixel, 70502400 in all.
    if (!RenderKeyframeData(view, data, image, threads, rowsDone, iterations, kept)) {
        return FileResult::Failure(
            FileErrorKind::Write,
            Messages::Format(Messages::tr("Mémoire insuffisante pour l'image clé %1 (%2 octets)."),
                             {std::to_string(k), std::to_string(KeyframeBytes(view))}));
    }
    return WriteKeyframeFile(KeyframePath(dir, sequence, k), sequence.format, view, data, image);
}
