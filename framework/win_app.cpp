/*
 * Carries the application from start-up to exit and directs the opening of documents. Run sets the
 * order: InitInstance, the event loop, ExitInstance, then deletion of the main window. New, Open
 * and the recent-file commands lead to the first registered template, unless the path is already
 * open under one of the templates. Settings must exist before the recent-file list, which works on
 * them through a plain pointer.
 */
#include "win_app.h"

#include <QApplication>
#include <QFileInfo>
#include <QMdiArea>
#include <QSettings>

#include "doc_template.h"
#include "document.h"
#include "file_dialog.h"
#include "framework_ids.h"
#include "mdi_frame.h"
#include "recent_file_list.h"
#include "scroll_view.h"
#include "string_table.h"

static CWinApp* g_app = nullptr;

// The table goes in first: the application's name is one of its strings.
static QString InstallStringTable(StringTable strings) {
    SetStringTable(strings);
    return LoadString(AFX_IDS_APP_TITLE);
}

CWinApp* AfxGetApp() {
    return g_app;
}

CWinApp::CWinApp(StringTable strings) : m_pszAppName(InstallStringTable(strings)) {
    g_app = this;
    // Turns the command number into a list index, the first one giving 0.
    OnCommandRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE4,
                   [this](int id) { OnOpenRecentFile(id - ID_FILE_MRU_FILE1); });
    OnCommand(ID_APP_EXIT, [this] {
        if (m_pMainWnd)
            m_pMainWnd->close();
    });
}

CWinApp::~CWinApp() {
    // Templates handed to AddDocTemplate belong to the application from then on, so each may be
    // registered only once.
    for (CMultiDocTemplate* t : m_templates)
        delete t;
    if (g_app == this)
        g_app = nullptr;
}

int CWinApp::ExitInstance() {
    // There is no list unless LoadStdProfileSettings ran, which a failed InitInstance may not have
    // reached.
    if (m_recentFiles)
        m_recentFiles->WriteList();
    return 0;
}

int CWinApp::Run() {
    int code = 0;
    if (InitInstance()) {
        m_bInMessageLoop = true;
        code = QApplication::exec();
        m_bInMessageLoop = false;
    }
    // Runs while the main window still exists, so an override can still read its state.
    int exitCode = ExitInstance();
    delete m_pMainWnd;
    m_pMainWnd = nullptr;
    // A non-zero code from the loop wins: 2 and 3 give 2, while 0 and 3 give 3.
    return code != 0 ? code : exitCode;
}

void CWinApp::SetRegistryKey(const QString& company) {
    // Call this before LoadStdProfileSettings: replacing the settings later would destroy the
    // object the recent-file list was given.
    m_settings = std::make_unique<QSettings>(company, m_pszAppName);
}

void CWinApp::LoadStdProfileSettings(int recentFiles) {
    if (!m_settings)
        SetRegistryKey(m_pszAppName);
    m_recentFiles = std::make_unique<RecentFileList>(m_settings.get(), recentFiles);
    m_recentFiles->ReadList();
}

void CWinApp::AddToRecentFileList(const QString& path) {
    if (m_recentFiles)
        m_recentFiles->Add(path);
}

void CWinApp::AddDocTemplate(CMultiDocTemplate* docTemplate) {
    m_templates.push_back(docTemplate);
}

void CWinApp::AddOpenFilter(int filterId) {
    m_openFilterIds.push_back(filterId);
}

CDocument* CWinApp::OpenDocumentFile(const QString& path) {
    if (m_templates.empty())
        return nullptr;
    // The comparison below is of plain strings, so a relative path must be made absolute to match
    // an open document.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    for (CMultiDocTemplate* t : m_templates) {
        for (CDocument* document : t->documents()) {
            if (document->GetPathName() != absolute || !document->FirstView())
                continue;
            QWidget* w = document->FirstView();
            // Climbs from the view to the MDI window around it; if there is none, the document is
            // still returned, just not activated.
            while (w && !qobject_cast<QMdiSubWindow*>(w))
                w = w->parentWidget();
            if (auto* window = qobject_cast<QMdiSubWindow*>(w)) {
                window->mdiArea()->setActiveSubWindow(window);
            }
            return document;
        }
    }
    return m_templates.front()->OpenDocumentFile(absolute);
}

void CWinApp::CloseAllDocuments() {
    for (CMultiDocTemplate* t : m_templates)
        t->CloseAllDocuments();
}

void CWinApp::EndMessageLoop() {
    // Every loop ends, a dialog's own with it, and no new one starts: a document that
    // finishes a frame of its export first closes on the way out. Waiting for the last
    // window instead would hang on a floating window, and a window shown meanwhile would
    // cancel the quit.
    if (m_bInMessageLoop)
        QCoreApplication::exit(0);
}

void CWinApp::OnFileNew() {
    if (!m_templates.empty())
        m_templates.front()->OpenDocumentFile(QString());
}

void CWinApp::OnFileOpen() {
    if (m_templates.empty())
        return;
    QStringList filters = {m_templates.front()->GetDocString(CMultiDocTemplate::filterName)};
    for (int id : m_openFilterIds)
        filters.append(LoadString(id));
    filters.append(LoadString(AFX_IDS_ALLFILTER));
    const QString path =
        AskFileName(m_pMainWnd, FileDialogMode::Open, filters, QString(), QString());
    if (!path.isEmpty())
        OpenDocumentFile(path);
}

void CWinApp::OnOpenRecentFile(int index) {
    // A reference to the live list, which opening a document may change; hence the copy of the
    // path and the fresh index lookup before Remove.
    const QStringList& files = m_recentFiles->files();
    // The menu range is fixed, but the list may hold fewer files.
    if (index >= files.size())
        return;
    const QString path = files[index];
    // A file that cannot be opened any more leaves the list.
    if (!OpenDocumentFile(path))
        m_recentFiles->Remove(m_recentFiles->files().indexOf(path));
}
