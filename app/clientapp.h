// CClientApp: the application object. It carries out the command line: a new or named record in the
// window, printing a record or writing pictures and PDFs without a window, or the batch mode
// without a window. The window and the batch mode keep a recovery file of the unsaved record; the
// window offers at start-up to restore what a copy that did not end normally left unsaved.
#pragma once

#include <QApplication>

#include <future>
#include <memory>
#include <optional>

class CClientDoc;
class CTranslations;
class CMainFrame;
class CLeftRecoverySearch;
class CRecoveryWriter;
class CUserDialogs;
struct CCommandLineInfo;
struct LeftRecoveryFiles;

class CClientApp : public QApplication {
    Q_OBJECT
public:
    CClientApp(int& argc, char** argv);
    ~CClientApp() override;

    // Carries out the parsed command line to its end and returns the exit status.
    int run(const CCommandLineInfo& info);

private:
    int runWindow(const CCommandLineInfo& info);
    int runBatch(const CCommandLineInfo& info);
    // The question about the records that copies which did not end normally left unsaved.
    void OfferLeftRecords(LeftRecoveryFiles& files);
    // The window and the modes without one speak the language chosen; the batch mode, whose
    // output is an interface, speaks Chinese.
    void InstallTranslations(const CCommandLineInfo& info);

    std::unique_ptr<CTranslations> m_translations;
    std::unique_ptr<CUserDialogs> m_dialogs;
    std::unique_ptr<CClientDoc> m_doc;
    std::unique_ptr<CMainFrame> m_frame;
    std::unique_ptr<CRecoveryWriter> m_recovery; // this copy's recovery file
    // Receives the files left by copies that did not end normally, once they are found; it goes
    // first, so that nothing arrives while the program ends.
    std::unique_ptr<QObject> m_leftFilesReceiver;
    std::unique_ptr<CLeftRecoverySearch> m_leftFilesSearch;
    std::future<void> m_fontsLoaded; // the font database, loaded at start-up
};
