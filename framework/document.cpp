/*
 * Carries a document through creation, loading, saving and closing, and runs the commands posted
 * to it. File work goes through a CArchive, with Load and Save supplied by the subclass; each step
 * runs only if the one before succeeded, and the first failure is reported. DoFileSave picks the
 * path, DoSave asks for one if needed, and OnSaveDocument writes. Once m_bClosing is set, commands
 * are dropped and a second close does nothing.
 */
#include "document.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "command_event.h"
#include "doc_template.h"
#include "file_dialog.h"
#include "framework_ids.h"
#include "message_box.h"
#include "scroll_view.h"
#include "string_table.h"
#include "win_app.h"

CDocument::CDocument() {
    OnCommand(ID_FILE_SAVE, [this] { DoFileSave(); });
    OnCommand(ID_FILE_SAVE_AS, [this] { DoSave(QString()); });
    OnCommand(ID_FILE_CLOSE, [this] { OnCloseDocument(); });
}

CDocument::~CDocument() = default;

void CDocument::SetTitle(const QString& title) {
    m_strTitle = title;
    emit titleChanged(title);
}

void CDocument::SetPathName(const QString& path, bool addToMRU) {
    // The absolute form still names the same file if the working directory changes later.
    m_strPathName = QFileInfo(path).absoluteFilePath();
    SetTitle(QFileInfo(path).fileName());
    if (addToMRU && AfxGetApp())
        AfxGetApp()->AddToRecentFileList(m_strPathName);
}

void CDocument::UpdateAllViews(CScrollView* sender, int hint) {
    // A null sender updates every view. The loop runs over m_views itself, so OnUpdate must not
    // attach or detach views of this document.
    for (CScrollView* view : m_views) {
        if (view != sender)
            view->OnUpdate(sender, hint);
    }
}

bool CDocument::OnNewDocument() {
    DeleteContents();
    // Without a path, the next Save asks for a name instead of writing over the file used before.
    m_strPathName.clear();
    return true;
}

void CDocument::ReportFileResult(const FileResult& result, int fallbackStringId) {
    // A file's own message names it, a file of the wrong format's too: of several files
    // dropped at once, the user must know which one was refused.
    if (!result.message.empty()) {
        ReportFileError(QString::fromStdString(result.message));
    } else {
        ReportFileError(LoadString(result.kind == FileErrorKind::BadFormat ? AFX_IDP_ARCH_BADINDEX
                                                                           : fallbackStringId));
    }
}

void CDocument::ReportFileError(const QString& message) {
    AfxMessageBox(message, QMessageBox::Warning);
}

QString CDocument::AskSaveFileName(const QString& proposal) {
    const CMultiDocTemplate* t = m_pDocTemplate;
    const QString ext = t ? t->GetDocString(CMultiDocTemplate::filterExt) : QString();
    QStringList filters;
    if (t)
        filters = {t->GetDocString(CMultiDocTemplate::filterName), LoadString(AFX_IDS_ALLFILTER)};
    // The template's extension includes its dot, since DoSave appends it directly to the base
    // name; mid(1) turns ".abc" into the suffix "abc".
    return AskFileName(nullptr, FileDialogMode::Save, filters, ext.mid(1), proposal);
}

bool CDocument::event(QEvent* event) {
    if (event->type() != CommandEvent::kType)
        return QObject::event(event);
    const int id = static_cast<CommandEvent*>(event)->m_nID;
    if (m_bClosing)
        return true;
    // The update handler is asked again at delivery, so a command that was enabled when posted is
    // still dropped if it has become disabled since.
    if (HasUpdate(id)) {
        CCmdUI ui(id);
        RunUpdate(ui);
        if (!ui.m_bEnabled)
            return true;
    }
    if (HasCommand(id))
        RunCommand(id);
    return true;
}

bool CDocument::OnOpenDocument(const QString& path) {
    CArchive ar(CArchive::load, path);
    FileResult result = ar.Open();
    if (result.ok()) {
        DeleteContents();
        result = Load(ar);
        if (result.ok())
            result = ar.Close();
    }
    if (!result.ok()) {
        // Load may have failed halfway; clearing again keeps a partly read document from staying
        // behind.
        DeleteContents();
        ReportFileResult(result, AFX_IDP_FAILED_TO_OPEN_DOC);
        return false;
    }
    return true;
}

bool CDocument::OnSaveDocument(const QString& path) {
    return WriteFile(path, [this](CArchive& ar) { return Save(ar); });
}

bool CDocument::WriteFile(const QString& path, const std::function<FileResult(CArchive&)>& write) {
    CArchive ar(CArchive::store, path);
    FileResult result = ar.Open();
    if (result.ok())
        result = write(ar);
    // Close runs only after a successful write, so it cannot replace the error of a failed one,
    // and its own failure counts as a failed save.
    if (result.ok())
        result = ar.Close();
    if (!result.ok()) {
        ReportFileResult(result, AFX_IDP_FAILED_TO_SAVE_DOC);
        return false;
    }
    return true;
}

bool CDocument::DoSave(const QString& path, bool replace) {
    QString target = path;
    if (target.isEmpty()) {
        const QString ext =
            m_pDocTemplate ? m_pDocTemplate->GetDocString(CMultiDocTemplate::filterExt) : QString();
        // With the extension ".abc", the title "Plan.v2.abc" gives the base "Plan.v2" and the
        // proposal "Plan.v2.abc". A title such as ".abc" has an empty base, so the whole title is
        // used.
        QString base = QFileInfo(m_strTitle).completeBaseName();
        if (base.isEmpty())
            base = m_strTitle;
        QString proposed = base + ext;
        if (!m_strPathName.isEmpty())
            proposed = QFileInfo(m_strPathName).dir().filePath(proposed);
        target = AskSaveFileName(proposed);
        if (target.isEmpty())
            return false;
    }
    if (!OnSaveDocument(target))
        return false;
    // Without replace only a copy is written: path, title and recent-file list stay as they were.
    if (replace)
        SetPathName(target);
    return true;
}

bool CDocument::DoFileSave() {
    // A document whose file is of another type (an exported bitmap, say) is saved under a
    // new name: writing a description over that file would destroy it.
    const QString ext =
        m_pDocTemplate ? m_pDocTemplate->GetDocString(CMultiDocTemplate::filterExt) : QString();
    // Case is ignored, so "PLAN.ABC" matches ".abc"; when the template names no extension, any
    // existing path will do. Otherwise the empty path makes DoSave ask.
    bool ownType = !m_strPathName.isEmpty() &&
                   (ext.isEmpty() || m_strPathName.endsWith(ext, Qt::CaseInsensitive));
    return DoSave(ownType ? m_strPathName : QString());
}

void CDocument::OnCloseDocument() {
    if (m_bClosing)
        return;
    // Set before anything is released: closing a window can lead back here through
    // CMDIChildWnd::closeEvent, and that call must return at once.
    m_bClosing = true;
    QCoreApplication::removePostedEvents(this, CommandEvent::kType);
    // Release first: a render worker must be gone before the views it reports to.
    DeleteContents();
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
    // The copy keeps the loop valid if closing a view changes m_views.
    for (CScrollView* view : std::vector<CScrollView*>(m_views))
        view->CloseFrame();
    // Deletion waits for the event loop, because this may be running inside the document's own
    // ID_FILE_CLOSE handler, called from event().
    deleteLater();
}
