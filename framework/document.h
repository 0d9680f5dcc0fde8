#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

#include "archive.h"
#include "cmd_target.h"

class CScrollView;
class CMultiDocTemplate;

// A document of the multiple-document interface: a title, the file it belongs to, its views
// and the framework's file steps. Documents here never count as modified, so closing one
// never asks to save it.
class CDocument : public QObject, public CCmdTarget {
    Q_OBJECT
  public:
    CDocument();
    ~CDocument() override;

    const QString& GetTitle() const { return m_strTitle; }
    void SetTitle(const QString& title);
    const QString& GetPathName() const { return m_strPathName; }
    // Takes the path over; the title becomes the file's name and the path enters the
    // recent-file list.
    void SetPathName(const QString& path, bool addToMRU = true);

    CMultiDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    const std::vector<CScrollView*>& views() const { return m_views; }
    CScrollView* FirstView() const { return m_views.empty() ? nullptr : m_views.front(); }
    // Hint 0: the contents were replaced; otherwise redraw flags for each view.
    void UpdateAllViews(CScrollView* sender, int hint);

    // The framework's steps; a subclass extends them and calls the base first.
    virtual bool OnNewDocument();
    virtual bool OnOpenDocument(const QString& path);
    virtual bool OnSaveDocument(const QString& path);
    // Releases everything, then closes the windows of the document and deletes it.
    virtual void OnCloseDocument();
    virtual void DeleteContents() {}
    // Reads the document from ar (the open step) or writes it to ar (the save step); a
    // failure comes back as a value.
    virtual FileResult Load(CArchive& ar) = 0;
    virtual FileResult Save(CArchive& ar) = 0;

    // Saves to path (asking for one when empty) and, with replace, makes it the document's.
    bool DoSave(const QString& path, bool replace = true);
    // Save: asks for a name when the document has no file of its own type yet.
    bool DoFileSave();

  signals:
    void titleChanged(const QString& title);

  protected:
    // The name to save under, proposal offered first; empty when the user cancels.
    virtual QString AskSaveFileName(const QString& proposal);
    // Tells the user why reading or writing a file failed.
    virtual void ReportFileError(const QString& message);
    // Writes the file at path through write, taking its place only once everything was
    // written; a failure is reported.
    bool WriteFile(const QString& path, const std::function<FileResult(CArchive&)>& write);
    // Commands posted to the document arrive here: its update handler decides, then the
    // handler runs. Posts to a closing document are dropped.
    bool event(QEvent* event) override;

  private:
    friend class CMultiDocTemplate;
    friend class CScrollView;
    void ReportFileResult(const FileResult& result, int fallbackStringId);

    QString m_strTitle;
    QString m_strPathName;
    CMultiDocTemplate* m_pDocTemplate = nullptr;
    std::vector<CScrollView*> m_views;
    bool m_bClosing = false;
};
