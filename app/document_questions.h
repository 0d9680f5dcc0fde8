/*
 * Lets the documents question the user through the DocumentHost interface without knowing a single
 * dialog class. A question with an optional result blocks until it is answered, and comes back
 * empty when the user declines. The progress displays do not block: they return an object that the
 * caller drives and polls.
 */
#pragma once

#include "document_host.h"

// The questions the documents ask, answered with the program's dialogs over the main
// window, and the status bar they report to.
class DocumentQuestions : public DocumentHost {
  public:
    std::optional<FractalParams> EditEquation(const FractalParams& params) override;
    std::optional<FractalParams> EditDisplay(const FractalParams& params) override;
    void ShowProperties(const FractalParams& params) override;
    std::optional<DeepWindowFields> EditDeepDisplay(const DeepWindowFields& fields) override;
    void ShowDeepProperties(const FractalParams& params, const DeepWindowFields& fields,
                            uint32_t limit, const QString& constant) override;
    std::optional<uint32_t> AskIterationLimit(uint32_t limit) override;
    // The preview callback must stay valid until the call returns, as the dialog holds it while it
    // is open.
    std::optional<Colouring> EditColouring(
        const Colouring& colouring, const std::function<void(const Colouring&)>& preview) override;
    std::optional<uint32_t> ChooseColor(uint32_t initial) override;
    QString AskFileName(FileQuestion question, const QString& proposal) override;
    std::optional<int32_t> AskExportSamples() override;
    std::optional<AnimationSettings> AskAnimationSettings() override;
    // The window is already visible when this returns and goes away with the object.
    std::unique_ptr<AnimationProgress> ShowAnimationProgress(int32_t lastFrame) override;
    std::optional<KeyframeVideoSettings> AskKeyframeVideo(
        const KeyframeVideoSettings& proposal) override;
    std::unique_ptr<KeyframeVideoProgress> ShowKeyframeVideoProgress() override;
    void Inform(const QString& text) override;
    void BeginWaitCursor() override;
    // Call once for each BeginWaitCursor, on error paths too.
    void EndWaitCursor() override;
    void Report(const Problem& problem) override;
    void ShowStatus(const QString& text) override;
    void ShowReady() override;
    uint32_t WindowColor() const override;
};
