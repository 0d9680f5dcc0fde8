/*
 * Builds a document with its frame and view from three factory functions and tracks the open
 * documents. Both open methods hand OpenWindow a fill step; it creates the document, wires up its
 * window, runs the step and shows the frame only when that succeeded. A closing document takes
 * itself off the list through RemoveDocument.
 */
#include "doc_template.h"

#include <QMdiArea>

#include "document.h"
#include "framework_ids.h"
#include "mdi_frame.h"
#include "message_box.h"
#include "scroll_view.h"
#include "string_table.h"
#include "win_app.h"

CMultiDocTemplate::CMultiDocTemplate(int resourceId, std::function<CDocument*()> newDocument,
                                     std::function<CMDIChildWnd*()> newFrame,
                                     std::function<CScrollView*()> newView)
    : m_nResourceId(resourceId),
      m_newDocument(std::move(newDocument)),
      m_newFrame(std::move(newFrame)),
      m_newView(std::move(newView)) {}

CMultiDocTemplate::~CMultiDocTemplate() {
    CloseAllDocuments();
}

QString CMultiDocTemplate::GetDocString(DocStringIndex index) const {
    // The resource string holds its fields separated by newlines: from "A\nB\nC", docName (1)
    // gives "B". A field past the end gives an empty string.
    return LoadString(m_nResourceId).section(QLatin1Char('\n'), index, index);
}

CMDIChildWnd* CMultiDocTemplate::CreateNewFrame(CDocument* document) {
    CMDIFrameWnd* main = AfxGetMainWnd();
    if (!main)
        return nullptr;
    CMDIChildWnd* frame = m_newFrame();
    CScrollView* view = m_newView();
    view->AttachDocument(document);
    frame->SetView(view);
    frame->SetTitle(document->GetTitle());
    // The frame exists before the document is filled, so the title set during filling reaches it
    // through this signal.
    QObject::connect(document, &CDocument::titleChanged, frame, &CMDIChildWnd::SetTitle);
    main->mdiArea()->addSubWindow(frame);
    return frame;
}

CDocument* CMultiDocTemplate::OpenDocumentFile(const QString& path, bool makeVisible) {
    if (path.isEmpty()) {
        return OpenNewDocument([](CDocument& document) { return document.OnNewDocument(); },
                               makeVisible);
    }
    return OpenWindow(
        [&](CDocument& document) {
            if (!document.OnOpenDocument(path))
                return false;
            // Set only after a successful load, so a file that failed to open does not enter the
            // recent-file list.
            document.SetPathName(path);
            return true;
        },
        makeVisible);
}

CDocument* CMultiDocTemplate::OpenNewDocument(const std::function<bool(CDocument&)>& initialise,
                                              bool makeVisible) {
    return OpenWindow(
        [&](CDocument& document) {
            // The count rises before initialise runs, so a failed attempt uses up its number: if
            // the first fails, the next document ends in 2.
            document.SetTitle(GetDocString(docName) + QString::number(++m_nUntitledCount));
            if (initialise(document))
                return true;
            AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
            return false;
        },
        makeVisible);
}

CDocument* CMultiDocTemplate::OpenWindow(const std::function<bool(CDocument&)>& fill,
                                         bool makeVisible) {
    CDocument* document = m_newDocument();
    document->m_pDocTemplate = this;
    m_documents.push_back(document);
    CMDIChildWnd* frame = CreateNewFrame(document);
    if (!frame) {
        // No window exists at this point, so the document can be deleted directly; once there is a
        // frame, OnCloseDocument must take both down.
        RemoveDocument(document);
        delete document;
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        return nullptr;
    }
    if (!fill(*document)) {
        document->OnCloseDocument();
        return nullptr;
    }
    frame->InitialUpdateFrame(makeVisible);
    return document;
}

void CMultiDocTemplate::RemoveDocument(CDocument* document) {
    std::erase(m_documents, document);
}

void CMultiDocTemplate::CloseAllDocuments() {
    // Loops over a copy, because OnCloseDocument calls RemoveDocument, which erases from
    // m_documents.
    for (CDocument* document : std::vector<CDocument*>(m_documents))
        document->OnCloseDocument();
}
