#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class CDocument;
class CScrollView;
class CMDIChildWnd;

// Binds a document class to its frame and view, creates them together and keeps the list
// of open documents. New documents are titled after the document name, numbered from 1.
class CMultiDocTemplate : public QObject {
    Q_OBJECT
  public:
    enum DocStringIndex {
        windowTitle,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName
    };

    CMultiDocTemplate(int resourceId, std::function<CDocument*()> newDocument,
                      std::function<CMDIChildWnd*()> newFrame,
                      std::function<CScrollView*()> newView);
    ~CMultiDocTemplate() override;

    int resourceId() const { return m_nResourceId; }
    QString GetDocString(DocStringIndex index) const;

    // Opens the file at path in a new window, or a new untitled document when path is
    // empty. Returns null when that fails (the failure has been reported).
    CDocument* OpenDocumentFile(const QString& path, bool makeVisible = true);
    // Opens a new untitled document in a new window, filled by initialise in place of its
    // OnNewDocument before the window shows; initialise returns false when it could not.
    // Returns null when that fails (the failure has been reported).
    CDocument* OpenNewDocument(const std::function<bool(CDocument&)>& initialise,
                               bool makeVisible = true);
    const std::vector<CDocument*>& documents() const { return m_documents; }
    void RemoveDocument(CDocument* document);
    void CloseAllDocuments();

  private:
    CMDIChildWnd* CreateNewFrame(CDocument* document);
    // A new document in a new window, shown once fill has succeeded.
    CDocument* OpenWindow(const std::function<bool(CDocument&)>& fill, bool makeVisible);

    int m_nResourceId;
    std::function<CDocument*()> m_newDocument;
    std::function<CMDIChildWnd*()> m_newFrame;
    std::function<CScrollView*()> m_newView;
    std::vector<CDocument*> m_documents;
    int m_nUntitledCount = 0;
};
