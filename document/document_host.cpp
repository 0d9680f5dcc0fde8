/*
 * Holds the one host pointer that DocHost hands out to documents. It starts at a built-in silent
 * host and SetDocumentHost swaps it, so DocHost can return a reference without a null test.
 */
#include "document_host.h"

namespace {

// Without a program around the documents: every question is cancelled, nothing is shown.
class SilentHost : public DocumentHost {
  public:
    // The empty optional is how a question reports Cancel, so a caller leaves its document
    // unchanged.
    std::optional<FractalParams> EditEquation(const FractalParams&) override { return {}; }
    std::optional<FractalParams> EditDisplay(const FractalParams&) override { return {}; }
    void ShowProperties(const FractalParams&) override {}
    std::optional<DeepWindowFields> EditDeepDisplay(const DeepWindowFields&) override { return {}; }
    void ShowDeepProperties(const FractalParams&, const DeepWindowFields&, uint32_t,
                            const QString&) override {}
    std::optional<uint32_t> AskIterationLimit(uint32_t) override { return {}; }
    std::optional<Colouring> EditColouring(const Colouring&,
                                           const std::function<void(const Colouring&)>&) override {
        return {};
    }
    std::optional<uint32_t> ChooseColor(uint32_t) override { return {}; }
    QString AskFileName(FileQuestion, const QString&) override { return {}; }
    std::optional<int32_t> AskExportSamples() override { return {}; }
    std::optional<AnimationSettings> AskAnimationSettings() override { return {}; }
    // Here the braces make a null pointer: no progress object exists to be asked for a compressor
    // or for Cancelled().
    std::unique_ptr<AnimationProgress> ShowAnimationProgress(int32_t) override { return {}; }
    std::optional<KeyframeVideoSettings> AskKeyframeVideo(const KeyframeVideoSettings&) override {
        return {};
    }
    std::unique_ptr<KeyframeVideoProgress> ShowKeyframeVideoProgress() override { return {}; }
    void Inform(const QString&) override {}
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
    void Report(const Problem&) override {}
    void ShowStatus(const QString&) override {}
    void ShowReady() override {}
    // White, in the 0x00RRGGBB order of pixels.
    uint32_t WindowColor() const override { return 0x00FFFFFF; }
};

SilentHost g_silent;
DocumentHost* g_host = &g_silent;

}  // namespace

// The host is not owned: it must outlive its use here, until another call replaces it. The pointer
// changes without a lock.
void SetDocumentHost(DocumentHost* host) {
    g_host = host ? host : &g_silent;
}

DocumentHost& DocHost() {
    return *g_host;
}
