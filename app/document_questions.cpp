/*
 * Turns each question a document asks into a dialog run over the main window. Most methods take
 * one path: build the dialog from the caller's values, run exec(), then return what the dialog
 * holds, or an empty optional if the user did not accept. The two progress displays work
 * differently: they are handed out as objects that own a modeless dialog and an application-wide
 * event filter, and both last as long as the caller keeps the object. The remaining methods lead
 * to message boxes, the override cursor, the palette and the main frame's status bar.
 */
#include "document_questions.h"

#include <QApplication>
#include <QColorDialog>
#include <QPalette>
#include <QProgressBar>
#include <cstring>

#include "anim_progress_dlg.h"
#include "animation_dlg.h"
#include "colorref.h"
#include "colouring_dlg.h"
#include "compressor_dlg.h"
#include "deep_display_dlg.h"
#include "deep_properties_dlg.h"
#include "display_dlg.h"
#include "doc_template.h"
#include "equation_dlg.h"
#include "export_options_dlg.h"
#include "file_dialog.h"
#include "framework_ids.h"
#include "iteration_limit_dlg.h"
#include "keyframe_progress_dlg.h"
#include "keyframe_video_dlg.h"
#include "mdi_frame.h"
#include "message_box.h"
#include "properties_dlg.h"
#include "resource_ids.h"
#include "string_table.h"
#include "translation.h"
#include "win_app.h"

namespace {

// The record as the dialog leaves it on OK.
template <typename Dialog>
std::optional<FractalParams> Edited(const FractalParams& params) {
    // The dialog is given this copy and the result is read from the same copy, so a cancelled edit
    // is simply dropped with it and the caller's record is not written to.
    FractalParams edited = params;
    Dialog dialog(edited, AfxGetMainWnd());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return edited;
}

// The buttons of the maximised document window in the menu bar (Qt's own widget; its
// class answers no inherits() of its name, its meta-object does).
bool IsDocumentWindowButtons(const QWidget* widget) {
    // An exact comparison of names: a class derived from this one would not match.
    return std::strcmp(widget->metaObject()->className(), "QMdi::ControllerWidget") == 0;
}

// While an export runs, the windows other than its own dialogs take no input, so that
// nothing changes the document between frames; they still repaint, and closing them still
// works (it cancels the export), which a modal dialog would forbid: the main window's close
// box belongs to the window manager, and the document window's, maximised, sits with its
// other buttons in the menu bar.
class InputBlock : public QObject {
  public:
    // A filter on the application object sees the events of every widget before the widget does,
    // so one object is enough to hold the input of all windows.
    explicit InputBlock(QWidget* allowed) : m_allowed(allowed) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    // Input flows again as soon as this object is gone, however the export ended.
    ~InputBlock() override { QCoreApplication::instance()->removeEventFilter(this); }

  protected:
    // Returning true swallows the event, false lets it go on to its receiver. Only the input types
    // listed reach the tests further down; painting, timers and close events leave through the
    // default branch.
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::Wheel:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::Shortcut:
            case QEvent::ShortcutOverride:
            case QEvent::ContextMenu:
            case QEvent::Drop:
                break;
            default:
                return false;
        }
        // On a display server, input reaches the window object first and is then handed to
        // the widget under it, where it is judged.
        if (watched->isWindowType())
            return false;
        // A receiver that is no widget gives null here, skips the loop and has its event
        // swallowed. That is the case of a Shortcut event, which Qt sends to the QAction that owns
        // the shortcut.
        auto* widget = qobject_cast<QWidget*>(watched);
        // The answer depends on the ancestors, not on the receiver alone. A click on a button of
        // the progress dialog climbs to m_allowed and is let through; a click in a document view
        // climbs to the main window, finds nothing allowed on the way and is swallowed.
        for (QWidget* w = widget; w; w = w->parentWidget()) {
            // The export's own dialogs, and whatever they open.
            if (w == m_allowed || qobject_cast<QDialog*>(w) || IsDocumentWindowButtons(w))
                return false;
        }
        // Qt sends ShortcutOverride first, to ask whether the focused widget wants the key for
        // itself. Swallowing it is not enough: left unaccepted, the key would still be tried as a
        // shortcut. Once accepted it comes back as a plain KeyPress, which this filter swallows
        // too.
        if (event->type() == QEvent::ShortcutOverride)
            event->accept();  // no shortcut for this key
        return true;
    }

  private:
    // Not owned, and only compared by address.
    QWidget* m_allowed;
};

// The progress dialog of one export, modeless over the main window; the compressor choice
// belongs to it.
class ProgressDialog : public AnimationProgress {
  public:
    // The dialog is shown with show() rather than exec(), so the constructor returns at once and
    // the export can run. If lastFrame is 0, both ends of the range are 0 and Qt draws a busy bar
    // instead of a percentage.
    explicit ProgressDialog(int32_t lastFrame) : m_dialog(AfxGetMainWnd()), m_block(&m_dialog) {
        m_dialog.m_progress->setRange(0, lastFrame);
        m_dialog.show();
    }
    // Runs modally on top of the progress dialog. The input block lets it work because it is a
    // dialog itself. An empty result means that no compressor was accepted.
    std::optional<VideoCompressorSettings> AskCompressor() override {
        CCompressorDlg compressor(&m_dialog);
        if (compressor.exec() != QDialog::Accepted)
            return std::nullopt;
        return compressor.Settings();
    }
    void ShowFrame(int32_t frame, int32_t lastFrame) override {
        m_dialog.ShowFrame(frame, lastFrame);
    }
    // Only reads the flag kept by the dialog: nothing is interrupted from here, so the export has
    // to ask between frames and stop by itself.
    bool Cancelled() const override { return m_dialog.m_bCancelled; }

  private:
    // Declared before m_block, which is given its address. Destruction runs the other way round,
    // so the filter is removed while the dialog still exists.
    CAnimProgressDlg m_dialog;
    InputBlock m_block;
};

// The progress dialog of one keyframe video, modeless over the main window, holding the
// other windows' input as an export's does.
class KeyframeProgressDialog : public KeyframeVideoProgress {
  public:
    // Built like the export's dialog: the dialog first, then the block that refers to it, and
    // shown last, when the filter is already in place.
    KeyframeProgressDialog() : m_dialog(AfxGetMainWnd()), m_block(&m_dialog) { m_dialog.show(); }
    void ShowKeyframes(int32_t done, int32_t count) override {
        m_dialog.ShowKeyframes(done, count);
    }
    void ShowFrames(int32_t done, int32_t count) override { m_dialog.ShowFrames(done, count); }
    bool Cancelled() const override { return m_dialog.m_bCancelled; }

  private:
    // Keep this order of the two members, for the same reason as in ProgressDialog.
    CKeyframeProgressDlg m_dialog;
    InputBlock m_block;
};

}  // namespace

std::optional<FractalParams> DocumentQuestions::EditEquation(const FractalParams& params) {
    return Edited<CEquationDlg>(params);
}

std::optional<FractalParams> DocumentQuestions::EditDisplay(const FractalParams& params) {
    return Edited<CDisplayDlg>(params);
}

// The temporary dialog lives until exec() returns. There is nothing to hand back, so its result is
// ignored.
void DocumentQuestions::ShowProperties(const FractalParams& params) {
    CPropertiesDlg(params).exec();
}

std::optional<DeepWindowFields> DocumentQuestions::EditDeepDisplay(const DeepWindowFields& fields) {
    CDeepDisplayDlg dialog(fields.re, fields.im, fields.extent, fields.width, fields.height,
                           AfxGetMainWnd());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Filled by position, so the order here has to follow the declaration of DeepWindowFields.
    return DeepWindowFields{dialog.m_strRe, dialog.m_strIm, dialog.m_strExtent, dialog.m_nWidth,
                            dialog.m_nHeight};
}

void DocumentQuestions::ShowDeepProperties(const FractalParams& params,
                                           const DeepWindowFields& fields, uint32_t limit,
                                           const QString& constant) {
    CDeepPropertiesDlg(params, fields.re, fields.im, fields.extent, limit, constant).exec();
}

std::optional<uint32_t> DocumentQuestions::AskIterationLimit(uint32_t limit) {
    CIterationLimitDlg dialog(limit, AfxGetMainWnd());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return uint32_t(dialog.m_nLimit);
}

// The callback is only handed on to the dialog. This method does not call it after exec(), so on
// cancel nothing here puts back a picture that a preview has changed; the caller just gets an
// empty optional.
std::optional<Colouring> DocumentQuestions::EditColouring(
    const Colouring& colouring, const std::function<void(const Colouring&)>& preview) {
    CColouringDlg dialog(colouring, preview, AfxGetMainWnd());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.m_colouring;
}

// The colour is converted on the way in and again on the way out, so callers deal only in the
// packed number and never in QColor.
std::optional<uint32_t> DocumentQuestions::ChooseColor(uint32_t initial) {
    QColorDialog dialog(FromColorref(initial), AfxGetMainWnd());
    // Keeps the dialog one of Qt's own widgets, so that the window flag set next applies to it.
    // Both are set before exec(), while the window is still hidden.
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);  // above the quick-Julia window
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return ToColorref(dialog.selectedColor());
}

// The member hides the free function of the same name, hence the leading :: in each call; without
// it the call would look no further than this class.
QString DocumentQuestions::AskFileName(FileQuestion question, const QString& proposal) {
    const QString all = LoadString(AFX_IDS_ALLFILTER);
    switch (question) {
        case FileQuestion::SaveDescription: {
            // Takes the filter and the suffix from the first registered template, so at least one
            // must exist by now: front() on an empty list is undefined.
            const CMultiDocTemplate* t = AfxGetApp()->docTemplates().front();
            // mid(1) drops the leading dot of the template's extension: ".fra" is passed as "fra",
            // the same form as the "bmp" and "avi" of the other cases.
            return ::AskFileName(AfxGetMainWnd(), FileDialogMode::Save,
                                 {t->GetDocString(CMultiDocTemplate::filterName), all},
                                 t->GetDocString(CMultiDocTemplate::filterExt).mid(1), proposal);
        }
        case FileQuestion::ExportBitmap:
            // The bitmap first, as the name proposed; a name typed without a suffix takes
            // that of the filter chosen.
            return ::AskFileName(AfxGetMainWnd(), FileDialogMode::Save,
                                 {LoadString(IDS_FILTER_BITMAP), LoadString(IDS_FILTER_PNG),
                                  LoadString(IDS_FILTER_TIFF), LoadString(IDS_FILTER_JPEG),
                                  LoadString(IDS_FILTER_EXR), all},
                                 QStringLiteral("bmp"), proposal, Zelvan::tr("Exporter"));
        case FileQuestion::ExportVideo:
            return ::AskFileName(AfxGetMainWnd(), FileDialogMode::Save,
                                 {LoadString(IDS_FILTER_VIDEO), all}, QStringLiteral("avi"),
                                 proposal);
    }
    // Reached only with a value outside the cases, since each of them returns.
    return {};
}

std::optional<int32_t> DocumentQuestions::AskExportSamples() {
    CExportOptionsDlg dialog(AfxGetMainWnd());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.m_nSamples;
}

std::optional<AnimationSettings> DocumentQuestions::AskAnimationSettings() {
    CAnimationDlg dialog(AfxGetMainWnd());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Also filled by position; the comparison turns the dialog's flag into a bool.
    return AnimationSettings{dialog.m_nDuration, dialog.m_nFramesPerSecond, dialog.m_nStart,
                             dialog.m_nEnd, dialog.m_bReverse != 0};
}

// The caller owns the result. Destroying it takes the dialog away and gives the other windows
// their input back, so it should not be kept beyond the export.
std::unique_ptr<AnimationProgress> DocumentQuestions::ShowAnimationProgress(int32_t lastFrame) {
    return std::make_unique<ProgressDialog>(lastFrame);
}

std::optional<KeyframeVideoSettings> DocumentQuestions::AskKeyframeVideo(
    const KeyframeVideoSettings& proposal) {
    CKeyframeVideoDlg dialog(AfxGetMainWnd());
    dialog.m_nWidth = proposal.width;
    dialog.m_nHeight = proposal.height;
    dialog.m_nDuration = proposal.duration;
    dialog.m_nFramesPerSecond = proposal.framesPerSecond;
    // Entry 0 of the dialog's list stands for no method, so the methods are shifted up by one:
    // method 2 is shown as entry 3, and an empty optional as entry 0.
    dialog.m_nColouring = proposal.method ? int32_t(*proposal.method) + 1 : 0;
    dialog.m_strOutput = proposal.output;
    dialog.m_strKeyframeDir = proposal.keyframeDir;
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The method starts empty and is filled in below if one was chosen. The action is read from
    // the dialog alone: 1 writes the commands, any other value computes. It is not preset from the
    // proposal.
    KeyframeVideoSettings settings{dialog.m_nWidth,
                                   dialog.m_nHeight,
                                   dialog.m_nDuration,
                                   dialog.m_nFramesPerSecond,
                                   std::nullopt,
                                   dialog.m_strOutput,
                                   dialog.m_strKeyframeDir,
                                   dialog.m_nAction == 1
                                       ? KeyframeVideoSettings::Action::WriteCommands
                                       : KeyframeVideoSettings::Action::Compute};
    // Undoes the shift made before exec(): entry 3 gives method 2 again, while entry 0 leaves the
    // optional empty.
    if (dialog.m_nColouring > 0)
        settings.method = ColourMethod(dialog.m_nColouring - 1);
    return settings;
}

std::unique_ptr<KeyframeVideoProgress> DocumentQuestions::ShowKeyframeVideoProgress() {
    return std::make_unique<KeyframeProgressDialog>();
}

void DocumentQuestions::Inform(const QString& text) {
    AfxMessageBox(text, QMessageBox::Information);
}

// Qt keeps override cursors on a stack, so calls may nest, but each one needs its own
// EndWaitCursor, or the wait cursor stays.
void DocumentQuestions::BeginWaitCursor() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void DocumentQuestions::EndWaitCursor() {
    QGuiApplication::restoreOverrideCursor();
}

void DocumentQuestions::Report(const Problem& problem) {
    AfxMessageBox(problem.message, QMessageBox::Warning);
}

// Without a main window, as before it is created or after it is gone, the text is dropped.
void DocumentQuestions::ShowStatus(const QString& text) {
    if (CMDIFrameWnd* frame = AfxGetMainWnd())
        frame->SetMessageText(text);
}

void DocumentQuestions::ShowReady() {
    if (CMDIFrameWnd* frame = AfxGetMainWnd())
        frame->SetMessageText(AFX_IDS_IDLEMESSAGE);
}

// rgb() carries the alpha in its top byte, and the mask clears it: opaque white, 0xFFFFFFFF,
// becomes 0x00FFFFFF.
uint32_t DocumentQuestions::WindowColor() const {
    return QApplication::palette().color(QPalette::Base).rgb() & 0x00FFFFFF;
}
