#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <vector>

#include "cmd_target.h"
#include "string_table.h"

class QSettings;
class CDocument;
class CMDIFrameWnd;
class CMultiDocTemplate;
class RecentFileList;

// The application object: settings, the recent-file list, the document templates and the
// framework's application commands. One instance, made by main(), which hands it the
// program's string table; the application's name, the caption of every message box and
// the settings' name, is the string AFX_IDS_APP_TITLE of that table.
class CWinApp : public QObject, public CCmdTarget {
    Q_OBJECT
  public:
    explicit CWinApp(StringTable strings);
    ~CWinApp() override;

    // Start-up; false ends the program (ExitInstance still runs).
    virtual bool InitInstance() = 0;
    virtual int ExitInstance();
    // InitInstance, the event loop, ExitInstance; returns the exit code.
    int Run();

    // The settings live under the company's key and the application's name.
    void SetRegistryKey(const QString& company);
    void LoadStdProfileSettings(int recentFiles);
    QSettings* settings() const { return m_settings.get(); }
    RecentFileList* recentFiles() const { return m_recentFiles.get(); }
    void AddToRecentFileList(const QString& path);

    void AddDocTemplate(CMultiDocTemplate* docTemplate);
    // A filter of further files that Open offers after the documents' own, by the number
    // of its string ("Images (*.img)").
    void AddOpenFilter(int filterId);
    const std::vector<CMultiDocTemplate*>& docTemplates() const { return m_templates; }
    // Opens path, or brings its window forward when it is already open.
    CDocument* OpenDocumentFile(const QString& path);
    void CloseAllDocuments();
    // The main window has closed: the event loop ends, whatever else is still shown.
    void EndMessageLoop();

    void OnFileNew();
    void OnFileOpen();

    CMDIFrameWnd* m_pMainWnd = nullptr;
    const QString m_pszAppName;

  private:
    void OnOpenRecentFile(int index);

    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<RecentFileList> m_recentFiles;
    std::vector<CMultiDocTemplate*> m_templates;
    std::vector<int> m_openFilterIds;
    bool m_bInMessageLoop = false;
};

CWinApp* AfxGetApp();
