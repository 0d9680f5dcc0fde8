#pragma once

#include <QSocketNotifier>
#include <QStringList>
#include <memory>

#include "document_questions.h"
#include "language.h"
#include "quick_julia_wnd.h"
#include "shell_registration.h"
#include "single_instance.h"
#include "test_input.h"
#include "view_host.h"
#include "win_app.h"

class CMultiDocTemplate;

// The program: its start-up, the state that belongs to no document and the application's
// own commands.
class CZelvanApp : public CWinApp, public ViewHost {
    Q_OBJECT
  public:
    explicit CZelvanApp(QStringList arguments);
    ~CZelvanApp() override;

    bool InitInstance() override;
    int ExitInstance() override;

    bool DrawSequence() const override { return m_bDrawSequence; }
    bool QuickJuliaVisible() const override { return m_bQuickJuliaVisible; }
    void RenderQuickJulia(const FractalParams& params) override {
        m_wndQuickJulia->RenderPreview(params);
    }

    void OnViewQuickJulia();
    void OnFileNewWithParams();
    void OnViewDrawSequence();
    // Remembers the language of the interface for the next start.
    void OnViewLanguage(Language language);

    bool m_bQuickJuliaVisible = false;
    bool m_bDrawSequence = false;
    std::unique_ptr<CQuickJuliaWnd> m_wndQuickJulia;
    CMultiDocTemplate* m_pDocTemplate = nullptr;

  private:
    ShellFileType DocumentFileType() const;

    // Ends the program as its close box does when a termination signal arrives.
    void WatchTerminationSignals();

    DocumentQuestions m_documentQuestions;
    std::unique_ptr<QSocketNotifier> m_terminationNotifier;
    QStringList m_arguments;
    std::unique_ptr<SingleInstance> m_singleInstance;
    std::unique_ptr<TestInput> m_testInput;  // a test's input, when one asks for it
};

CZelvanApp* ZelvanApp();
