/*
 * Makes a small PNG of a view within a bounded time by trading iterations for speed. The command
 * reads the view, reshapes it with ThumbnailView, and lets RenderThumbnail run the tries listed by
 * ThumbnailTries until one fills the image. The view of that last try, with its possibly lower
 * limit, is what gets written into the PNG.
 */
#include "thumbnail.h"

#include <algorithm>
#include <thread>

#include "deep_fra_file.h"
#include "image_description.h"
#include "image_encoder.h"
#include "language.h"
#include "message_format.h"
#include "parse_number.h"
#include "poster.h"
#include "poster_size.h"
#include "recolour.h"
#include "render_worker.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// Waits for the worker until the try's time is up, then stops it after its row in flight.
void WaitOrGiveUp(RenderWorker& worker, steady_clock::time_point deadline) {
    // Polls every 5 ms, so a try can overrun its deadline by about that much, plus the row being
    // computed.
    while (worker.IsRunning() && steady_clock::now() < deadline)
        std::this_thread::sleep_for(milliseconds(5));
    worker.Stop();
}

}  // namespace

// Deadlines count from the start of the thumbnail, not of the try. A limit of 20000 or more gives
// 20000 until 1000 ms, 2500 until 1500 ms, 312 until 1750 ms, then 64 without a deadline.
std::vector<ThumbnailTry> ThumbnailTries(uint32_t limit) {
    std::vector<ThumbnailTry> tries;
    uint32_t next = std::min(limit, kThumbnailMaxLimit);
    milliseconds given(1000), left(1000);
    while (next > kThumbnailMinLimit) {
        tries.push_back({next, given});
        next /= 8;
        left /= 2;
        given += left;
    }
    // Dividing by 8 can land below the minimum (312 / 8 = 39), so the last try is raised to 64. A
    // view whose own limit is 50 skips the loop and gets a single try at 50.
    tries.push_back({std::max(next, std::min(limit, kThumbnailMinLimit)), std::nullopt});
    return tries;
}

FractalView ThumbnailView(const FractalView& view, int32_t size) {
    const double aspect = view.HeightOverWidth();
    // The longest side gets size and the other is left at 0 for ResolvePosterSize to work out from
    // the aspect.
    const PosterSize asked = aspect <= 1 ? PosterSize{size, 0} : PosterSize{0, size};
    PosterSize sides;
    ResolvePosterSize(aspect, asked, sides);
    // A band from row 0 to the full height is the whole view at the new size.
    return BandView(PosterJob{view, sides.width, sides.height, 1, 1}, 0, sides.height);
}

FractalView RenderThumbnail(const FractalView& view, const std::vector<ThumbnailTry>& tries,
                            DibImage& image) {
    const steady_clock::time_point start = steady_clock::now();
    image.Create(view.Width(), view.Height());
    RenderWorker worker;
    FractalView computed = view;
    // A colouring beyond the palette colours from the data of the pixels, when memory holds it.
    PixelData data;
    // If the data cannot be allocated, coloured is false and the tries run without it.
    const bool coloured =
        NeedsPixelData(view.Colouring()) && data.Allocate(view.Width(), view.Height());
    for (const ThumbnailTry& attempt : tries) {
        computed = view.WithLimit(attempt.limit);
        // Reset for each try, because the count of rows is what tells a finished try from a
        // stopped one.
        worker.m_nRowsDone = 0;
        worker.Start(computed, image, nullptr, 1, coloured ? &data : nullptr);
        if (!attempt.giveUpAfter) {
            worker.Wait();
            break;
        }
        WaitOrGiveUp(worker, start + *attempt.giveUpAfter);
        // A try that finished just as its time ran out has all its rows and is kept.
        if (worker.m_nRowsDone == computed.Height())
            break;
    }
    // Done once, after the tries, with the view whose limit the data was computed at.
    if (coloured)
        Recolour(computed, data, image, 1);
    return computed;
}

int RunThumbnailCommand(const std::vector<std::string>& args, std::ostream& err) {
    auto usage = [&](const std::string& problem) {
        err << Messages::tr("zelvan-render : ") << problem << "\n"
            << Messages::tr("Essayez « zelvan-render --help ».\n");
        return 1;
    };
    if (args.size() != 3)
        return usage(Messages::tr("--thumbnail attend TAILLE ENTREE SORTIE.png."));
    int size = 0;
    if (!ParseWholeNumber(args[0], size) || size < 1 || size > kThumbnailMaxSize) {
        return usage(Messages::Format(
            Messages::tr("--thumbnail attend une taille de 1 à %1 pixels, pas « %2 »."),
            {std::to_string(kThumbnailMaxSize), args[0]}));
    }
    FractalView view;
    if (FileResult read = ReadDescribedView(args[1], view); !read.ok()) {
        err << read.message << "\n";
        return 1;
    }
    if (std::string problem = view.Problem(); !problem.empty()) {
        err << Messages::Format(Messages::tr("%1 : %2"), {args[1], problem}) << "\n";
        return 1;
    }
    const FractalView thumbnail = ThumbnailView(view, size);
    DibImage image;
    const FractalView computed =
        RenderThumbnail(thumbnail, ThumbnailTries(thumbnail.Limit()), image);
    if (FileResult written =
            WriteImageFile(args[2], ImageFormat::kPng, image, EncodeViewFile(computed));
        !written.ok()) {
        err << written.message << "\n";
        return 1;
    }
    return 0;
}
