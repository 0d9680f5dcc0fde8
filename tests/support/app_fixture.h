#pragma once

#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>

#include "doc_template.h"
#include "mdi_frame.h"
#include "modal_driver.h"
#include "zelvan_app.h"
#include "zelvan_doc.h"
#include "zelvan_view.h"

// A whole program started as a user would start it, with its settings, data and runtime
// folders in a fresh temporary home.
class AppFixture {
  public:
    explicit AppFixture(QStringList arguments = {}) {
        // Qt reads the settings folder once per process: one for all the fixtures, emptied
        // for each.
        static QTemporaryDir config;
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        QSettings("Brannoc", "Zelvan").clear();
        qputenv("XDG_DATA_HOME", (m_home.path() + "/data").toUtf8());
        qputenv("XDG_RUNTIME_DIR", (m_home.path() + "/runtime").toUtf8());
        QDir().mkpath(m_home.path() + "/runtime");
        QFile::setPermissions(m_home.path() + "/runtime",
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        app = std::make_unique<CZelvanApp>(arguments);
        started = app->InitInstance();
        // Out of the way of the pointer, as a window manager would place it.
        if (app->m_wndQuickJulia)
            app->m_wndQuickJulia->move(1400, 0);
    }
    ~AppFixture() {
        if (app->m_pMainWnd)
            app->m_pMainWnd->close();
        app->ExitInstance();
        delete app->m_pMainWnd;
        app->m_pMainWnd = nullptr;
        app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString Path(const QString& name) const { return m_home.filePath(name); }
    CMDIFrameWnd* frame() const { return app->m_pMainWnd; }
    CZelvanView* view() const { return static_cast<CZelvanView*>(frame()->GetActiveView()); }
    CZelvanDoc* doc() const { return static_cast<CZelvanDoc*>(frame()->GetActiveDocument()); }
    int documentCount() const { return int(app->m_pDocTemplate->documents().size()); }
    // The message pane's whole text, however narrow the pane.
    QString message() const { return frame()->pane(0)->PaneText(); }

    // Waits until doc has finished computing its image.
    static bool Computed(CZelvanDoc* doc, int ms = 10000) {
        return WaitFor(
            [doc] { return !doc->IsComputing() && doc->RowsDone() == doc->Params().height; }, ms);
    }

    std::unique_ptr<CZelvanApp> app;
    bool started = false;

  private:
    QTemporaryDir m_home;
};
