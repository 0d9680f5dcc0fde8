/*
 * Starts the program, routes its application-wide commands and keeps the state shared by all
 * documents: the two view flags and the quick Julia preview. The constructor binds menu commands
 * to methods and registers the object as host of the views and the documents. InitInstance then
 * builds the preview, the document template, the instance link and the main frame in that order,
 * and opens the first document before the frame is shown. Later commands flip the flags or change
 * the stored settings. ExitInstance drops the preview, and the destructor withdraws the two hosts.
 */
#include "zelvan_app.h"

#include <unistd.h>

#include <QLocale>

#include "catalogue.h"
#include "child_frame.h"
#include "command_line.h"
#include "doc_template.h"
#include "equation_dlg.h"
#include "kernels.h"
#include "language_choice.h"
#include "main_frame.h"
#include "message_box.h"
#include "render_pool.h"
#include "resource_ids.h"
#include "shell_registration.h"
#include "single_instance.h"
#include "text_dialogs.h"
#include "translation.h"
#include "window_placement.h"
#include "write_signals.h"
#include "zelvan_doc.h"
#include "zelvan_view.h"

CZelvanApp* ZelvanApp() {
    return static_cast<CZelvanApp*>(AfxGetApp());
}

CZelvanApp::CZelvanApp(QStringList arguments)
    : CWinApp(&CatalogueString), m_arguments(std::move(arguments)) {
    // Other code reaches this object through the two hosts from here on. The command lambdas read
    // m_pMainWnd when they run, not now, as it stays null until InitInstance has loaded the frame.
    SetViewHost(this);
    SetDocumentHost(&m_documentQuestions);
    OnCommand(ID_HELP_GUIDE, [this] { ShowHelpGuide(m_pMainWnd); });
    OnCommand(ID_HELP_THEORY, [this] { ShowTheoryBox(m_pMainWnd); });
    OnCommand(ID_APP_ABOUT, [this] { ShowAboutBox(m_pMainWnd); });
    OnCommand(ID_VIEW_DRAW_SEQUENCE, [this] { OnViewDrawSequence(); });
    OnUpdateCommandUI(ID_VIEW_DRAW_SEQUENCE, [this](CCmdUI& ui) { ui.SetCheck(m_bDrawSequence); });
    OnCommand(ID_VIEW_QUICK_JULIA, [this] { OnViewQuickJulia(); });
    OnUpdateCommandUI(ID_VIEW_QUICK_JULIA,
                      [this](CCmdUI& ui) { ui.SetCheck(m_bQuickJuliaVisible); });
    OnCommand(ID_FILE_NEW, [this] { OnFileNew(); });
    OnCommand(ID_FILE_NEW_WITH_PARAMS, [this] { OnFileNewWithParams(); });
    OnCommand(ID_FILE_OPEN, [this] { OnFileOpen(); });
    // Both lambdas copy the language, because the loop variables are gone by the time a command
    // runs.
    for (const auto& [id, language] : {std::pair{ID_VIEW_LANGUAGE_FRENCH, Language::kFrench},
                                       std::pair{ID_VIEW_LANGUAGE_ENGLISH, Language::kEnglish}}) {
        OnCommand(id, [this, language] { OnViewLanguage(language); });
        OnUpdateCommandUI(id, [this, language](CCmdUI& ui) {
            // The mark follows the remembered setting, so it moves as soon as another language is
            // chosen, although the menus change only at the next start.
            ui.SetRadio(RememberedLanguage(*settings()) == language);
        });
    }
}

CZelvanApp::~CZelvanApp() {
    // The hosts point to this object and to one of its members, so both are cleared before those
    // are destroyed.
    SetViewHost(nullptr);
    SetDocumentHost(nullptr);
}

// Reads the strings from the document template, so it can only be called once InitInstance has
// created it.
ShellFileType CZelvanApp::DocumentFileType() const {
    return {m_pDocTemplate->GetDocString(CMultiDocTemplate::filterExt),
            m_pDocTemplate->GetDocString(CMultiDocTemplate::regFileTypeId),
            m_pDocTemplate->GetDocString(CMultiDocTemplate::regFileTypeName)};
}

bool CZelvanApp::InitInstance() {
    // Qt's own dialogs write sizes, dates and numbers in the program's language, whatever
    // the process locale.
    QLocale::setDefault(LocaleOf(MessageLanguage()));
    // The thread that paints keeps a core of its own while documents compute.
    RenderPool::Shared().KeepThreadsFree(1);
    SetRegistryKey(QStringLiteral("Brannoc"));
    LoadStdProfileSettings(4);
    m_bQuickJuliaVisible = false;
    m_bDrawSequence = false;
    // RenderQuickJulia uses this pointer without a test, so the preview has to exist before a
    // document can open.
    m_wndQuickJulia = std::make_unique<CQuickJuliaWnd>();
    m_wndQuickJulia->CreatePreview();

    m_pDocTemplate = new CMultiDocTemplate(
        IDR_FRACTALTYPE, [] { return new CZelvanDoc; }, [] { return new CChildFrame; },
        [] { return new CZelvanView; });
    AddDocTemplate(m_pDocTemplate);
    // A PNG the program exported opens to the view it shows.
    AddOpenFilter(IDS_FILTER_PNG);

    // A running instance is handed the file, as the desktop expects of an open command.
    m_singleInstance = std::make_unique<SingleInstance>();
    const bool firstInstance = m_singleInstance->Listen();
    const CommandLine line = ParseCommandLine(m_arguments);
    // A run that asks to unregister must not register first. It also ends before a frame or a
    // document is made.
    if (line.shellCommand != ShellCommand::AppUnregisterTypes) {
        RegisterShellFileTypes(DocumentFileType());
    }
    if (line.shellCommand == ShellCommand::AppUnregisterTypes) {
        UnregisterShellFileTypes();
        return false;
    }
    // When the hand-over fails, start-up goes on and this process opens the file itself. A later
    // instance started without a file also goes on, with a window of its own.
    if (!firstInstance && line.shellCommand == ShellCommand::FileOpen &&
        m_singleInstance->HandOver({line.fileName})) {
        return false;
    }
    connect(m_singleInstance.get(), &SingleInstance::filesReceived, this,
            [this](const QStringList& paths) {
                for (const QString& path : paths)
                    OpenDocumentFile(path);
                if (m_pMainWnd) {
                    m_pMainWnd->raise();
                    m_pMainWnd->activateWindow();
                }
            });

    auto* frame = new CMainFrame;
    if (!frame->LoadFrame(IDR_MAINFRAME, MainFrameMenu(), Accelerators())) {
        // m_pMainWnd does not hold the frame yet, so a failed load has to delete it here.
        delete frame;
        return false;
    }
    WatchTerminationSignals();
    m_testInput = TestInput::FromEnvironment();
    frame->SetDocumentMenu(IDR_FRACTALTYPE, FractalMenu());
    frame->AddButtonMenus();
    m_pMainWnd = frame;

    // A compositor places a tool window by its main window, which must be shown first.
    const bool afterFrame = CompositorPlacesWindows();
    // The call toggles, and the flag was set to false above, so it shows the preview. Just one of
    // the two calls may run: a second would hide it again.
    if (!afterFrame)
        OnViewQuickJulia();

    if (line.shellCommand == ShellCommand::FileNew) {
        OnFileNew();
    } else if (!OpenDocumentFile(line.fileName)) {
        // A file that cannot be opened ends the start-up with the frame never shown.
        return false;
    }
    frame->ShowAtItsPlace(*settings());
    if (afterFrame)
        OnViewQuickJulia();
    return true;
}

void CZelvanApp::WatchTerminationSignals() {
    const int fd = TerminationSignalDescriptor();
    if (fd < 0)
        return;
    m_terminationNotifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(m_terminationNotifier.get(), &QSocketNotifier::activated, this, [this, fd] {
        char pending[16];
        // Empties the descriptor, since the notifier would fire again for bytes left unread. The
        // loop stops when read returns 0 or less, so the descriptor must be non-blocking or the
        // interface would hang here.
        while (::read(fd, pending, sizeof pending) > 0) {
        }
        // As the close box: the documents close (an export is cancelled after its frame and
        // its file removed) and the program ends.
        if (m_pMainWnd)
            m_pMainWnd->close();
    });
}

int CZelvanApp::ExitInstance() {
    // No view may ask for a preview after this, as RenderQuickJulia would go through a null
    // pointer.
    m_wndQuickJulia.reset();
    return CWinApp::ExitInstance();
}

void CZelvanApp::OnViewQuickJulia() {
    m_bQuickJuliaVisible = !m_bQuickJuliaVisible;
    m_wndQuickJulia->ShowPreview(m_bQuickJuliaVisible);
}

void CZelvanApp::OnViewDrawSequence() {
    m_bDrawSequence = !m_bDrawSequence;
    // The flag belongs to no single document, so every open document of the template has its views
    // updated.
    for (CDocument* document : m_pDocTemplate->documents()) {
        document->UpdateAllViews(nullptr, RDW_INVALIDATE);
    }
}

void CZelvanApp::OnViewLanguage(Language language) {
    // Compares with the remembered language, not the one on screen: going from French to English
    // and back before a restart stores the choice and tells the user both times.
    if (RememberedLanguage(*settings()) == language)
        return;
    RememberLanguage(*settings(), language);
    // Said in the language chosen, which the menus take at the next start.
    static const char* const kNextStart =
        Zelvan::Mark("Zelvan s'affichera en français à son prochain démarrage.");
    AfxMessageBox(TranslatedInto(language, kNextStart), QMessageBox::Information);
}

void CZelvanApp::OnFileNewWithParams() {
    FractalParams params = DefaultParams();
    CEquationDlg dialog(params, m_pMainWnd);
    // Cancelling leaves before any document is created.
    if (dialog.exec() != QDialog::Accepted)
        return;
    OpenNewFractal(*m_pDocTemplate, params, NEWDOC_EMPTY);
}
