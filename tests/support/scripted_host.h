#pragma once

#include <QStringList>
#include <functional>
#include <vector>

#include "document_host.h"

// Answers the documents' questions from a script instead of dialogs, and keeps what they
// reported. Installed for its lifetime; the host before it comes back afterwards.
class ScriptedHost : public DocumentHost {
  public:
    // The former host is read in the initialiser, before SetDocumentHost replaces it; the other
    // way round the object would keep a pointer to itself.
    ScriptedHost() : m_previous(&DocHost()) { SetDocumentHost(this); }
    ~ScriptedHost() override { SetDocumentHost(m_previous); }

    // --- the answers; an empty one is the user's Cancel ---
    std::function<std::optional<FractalParams>(FractalParams)> editEquation;
    std::function<std::optional<FractalParams>(FractalParams)> editDisplay;
    std::function<std::optional<DeepWindowFields>(DeepWindowFields)> editDeepDisplay;
    std::optional<uint32_t> iterationLimit;
    std::optional<uint32_t> color;
    // Given the colouring shown and the preview, returns the one the user sets.
    std::function<std::optional<Colouring>(Colouring, const std::function<void(const Colouring&)>&)>
        editColouring;
    QString fileName;
    std::optional<int32_t> exportSamples = 1;
    std::optional<AnimationSettings> animation;
    std::optional<VideoCompressorSettings> compressor;
    // Runs when the compressor is asked for, and as each frame is shown.
    std::function<void()> onCompressor;
    std::function<void(int32_t frame, int32_t lastFrame)> onFrame;
    // Set (by onFrame, say) to press the progress's Cancel.
    bool cancel = false;
    // The keyframe video's settings, given the proposal; empty: Cancel.
    std::function<std::optional<KeyframeVideoSettings>(KeyframeVideoSettings)> keyframeVideo;
    // Runs as each keyframe step and each frame step is shown, with the steps done.
    std::function<void(int32_t keyframes, int32_t frames)> onKeyframeStep;

    // --- what the documents did ---
    std::vector<FileQuestion> fileQuestions;
    int exportSamplesAsked = 0;
    QStringList proposals;
    std::vector<FractalParams> propertiesShown;
    // The deep views' properties: their window and their limit.
    std::vector<std::pair<DeepWindowFields, uint32_t>> deepPropertiesShown;
    QStringList deepConstantsShown;
    std::vector<uint32_t> limitsOffered;
    std::vector<uint32_t> colorsOffered;
    std::vector<Problem> reports;
    QStringList informed;
    int keyframeProgressShown = 0;
    // Every text shown in the status bar in turn; the idle prompt as an empty text.
    QStringList statuses;
    int readyCount = 0;
    int progressShown = 0;
    int32_t lastFrameShown = -1;

    QStringList ReportTexts() const {
        QStringList texts;
        for (const Problem& p : reports)
            texts << p.message;
        return texts;
    }

    std::optional<FractalParams> EditEquation(const FractalParams& params) override {
        return editEquation ? editEquation(params) : std::nullopt;
    }
    std::optional<FractalParams> EditDisplay(const FractalParams& params) override {
        return editDisplay ? editDisplay(params) : std::nullopt;
    }
    void ShowProperties(const FractalParams& params) override { propertiesShown.push_back(params); }
    std::optional<DeepWindowFields> EditDeepDisplay(const DeepWindowFields& fields) override {
        return editDeepDisplay ? editDeepDisplay(fields) : std::nullopt;
    }
    void ShowDeepProperties(const FractalParams& params, const DeepWindowFields& fields,
                            uint32_t limit, const QString& constant) override {
        propertiesShown.push_back(params);
        deepPropertiesShown.emplace_back(fields, limit);
        deepConstantsShown.push_back(constant);
    }
    std::optional<uint32_t> AskIterationLimit(uint32_t limit) override {
        limitsOffered.push_back(limit);
        return iterationLimit;
    }
    std::optional<Colouring> EditColouring(
        const Colouring& colouring, const std::function<void(const Colouring&)>& preview) override {
        return editColouring ? editColouring(colouring, preview) : std::nullopt;
    }
    std::optional<uint32_t> ChooseColor(uint32_t initial) override {
        colorsOffered.push_back(initial);
        return color;
    }
    QString AskFileName(FileQuestion question, const QString& proposal) override {
        fileQuestions.push_back(question);
        proposals << proposal;
        return fileName;
    }
    std::optional<int32_t> AskExportSamples() override {
        ++exportSamplesAsked;
        return exportSamples;
    }
    std::optional<AnimationSettings> AskAnimationSettings() override { return animation; }
    std::unique_ptr<AnimationProgress> ShowAnimationProgress(int32_t lastFrame) override {
        ++progressShown;
        (void)lastFrame;
        return std::make_unique<Progress>(*this);
    }
    std::optional<KeyframeVideoSettings> AskKeyframeVideo(
        const KeyframeVideoSettings& proposal) override {
        return keyframeVideo ? keyframeVideo(proposal) : std::nullopt;
    }
    std::unique_ptr<KeyframeVideoProgress> ShowKeyframeVideoProgress() override {
        ++keyframeProgressShown;
        return std::make_unique<KeyframeSteps>(*this);
    }
    void Inform(const QString& text) override { informed << text; }
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
    void Report(const Problem& problem) override { reports.push_back(problem); }
    void ShowStatus(const QString& text) override { statuses << text; }
    void ShowReady() override {
        statuses << QString();
        ++readyCount;
    }
    uint32_t WindowColor() const override { return 0x00FFFFFF; }

  private:
    class Progress : public AnimationProgress {
      public:
        explicit Progress(ScriptedHost& host) : m_host(host) {}
        std::optional<VideoCompressorSettings> AskCompressor() override {
            // The callback runs before the answer is read, so it can still set or reset
            // compressor.
            if (m_host.onCompressor)
                m_host.onCompressor();
            return m_host.compressor;
        }
        void ShowFrame(int32_t frame, int32_t lastFrame) override {
            // Stored before the callback, which can thus read it. A cancel set by the callback is
            // seen at the next call of Cancelled.
            m_host.lastFrameShown = frame;
            if (m_host.onFrame)
                m_host.onFrame(frame, lastFrame);
        }
        bool Cancelled() const override { return m_host.cancel; }

      private:
        ScriptedHost& m_host;
    };

    class KeyframeSteps : public KeyframeVideoProgress {
      public:
        explicit KeyframeSteps(ScriptedHost& host) : m_host(host) {}
        void ShowKeyframes(int32_t done, int32_t) override { Step(done, 0); }
        void ShowFrames(int32_t done, int32_t) override { Step(m_keyframes, done); }
        bool Cancelled() const override { return m_host.cancel; }

      private:
        void Step(int32_t keyframes, int32_t frames) {
            m_keyframes = keyframes;
            if (m_host.onKeyframeStep)
                m_host.onKeyframeStep(keyframes, frames);
        }
        ScriptedHost& m_host;
        int32_t m_keyframes = 0;
    };

    DocumentHost* m_previous;
};
