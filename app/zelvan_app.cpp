#include "zelvan_app.h"

#include "catalogue.h"
#include "child_frame.h"
#include "doc_template.h"
#include "main_frame.h"
#include "resource_ids.h"
#include "text_dialogs.h"
#include "zelvan_doc.h"
#include "zelvan_view.h"

CZelvanApp* ZelvanApp() {
    return static_cast<CZelvanApp*>(AfxGetApp());
}

CZelvanApp::CZelvanApp(QStringList arguments) : m_arguments(std::move(arguments)) {
    OnCommand(ID_HELP_GUIDE, [this] { ShowHelpGuide(m_pMainWnd); });
    OnCommand(ID_HELP_THEORY, [this] { ShowTheoryBox(m_pMainWnd); });
    OnCommand(ID_APP_ABOUT, [this] { ShowAboutBox(m_pMainWnd); });
    OnCommand(ID_VIEW_DRAW_SEQUENCE, [this] { OnViewDrawSequence(); });
    OnUpdateCommandUI(ID_VIEW_DRAW_SEQUENCE, [this](CCmdUI& ui) { ui.SetCheck(m_bDrawSequence); });
    OnCommand(ID_VIEW_QUICK_JULIA, [this] { OnViewQuickJulia(); });
    OnUpdateCommandUI(ID_VIEW_QUICK_JULIA,
                      [this](CCmdUI& ui) { ui.SetCheck(m_bQuickJuliaVisible); });
    OnCommand(ID_FILE_NEW, [this] { OnFileNew(); });
    OnCommand(ID_FILE_OPEN, [this] { OnFileOpen(); });
}

CZelvanApp::~CZelvanApp() = default;

bool CZelvanApp::InitInstance() {
    SetRegistryKey(QStringLiteral("Brannoc"));
    LoadStdProfileSettings(4);
    m_bQuickJuliaVisible = false;
    m_bDrawSequence = false;
    m_wndQuickJulia = std::make_unique<CQuickJuliaWnd>();
    m_wndQuickJulia->CreatePreview();

    m_pDocTemplate = new CMultiDocTemplate(
        IDR_FRACTALTYPE, [] { return new CZelvanDoc; }, [] { return new CChildFrame; },
        [] { return new CZelvanView; });
    AddDocTemplate(m_pDocTemplate);

    // The switch u (/u, -u, /U) only removes the file type's registration.
    QString file;
    for (const QString& argument : m_arguments) {
        if ((argument.startsWith(QLatin1Char('/')) || argument.startsWith(QLatin1Char('-'))) &&
            argument.mid(1).compare(QLatin1String("u"), Qt::CaseInsensitive) == 0) {
            return false;
        }
        if (file.isEmpty() && !argument.startsWith(QLatin1Char('-')))
            file = argument;
    }

    auto* frame = new CMainFrame;
    if (!frame->LoadFrame(IDR_MAINFRAME)) {
        delete frame;
        return false;
    }
    frame->SetDocumentMenu(FractalMenu());
    m_pMainWnd = frame;

    OnViewQuickJulia();

    if (file.isEmpty()) {
        OnFileNew();
    } else if (!OpenDocumentFile(file)) {
        return false;
    }
    frame->resize(1000, 750);
    frame->show();
    return true;
}

int CZelvanApp::ExitInstance() {
    m_wndQuickJulia.reset();
    return CWinApp::ExitInstance();
}

void CZelvanApp::OnViewQuickJulia() {
    m_bQuickJuliaVisible = !m_bQuickJuliaVisible;
    m_wndQuickJulia->setVisible(m_bQuickJuliaVisible);
}

void CZelvanApp::OnViewDrawSequence() {
    m_bDrawSequence = !m_bDrawSequence;
    for (CDocument* document : m_pDocTemplate->documents()) {
        document->UpdateAllViews(nullptr, RDW_INVALIDATE);
    }
}
