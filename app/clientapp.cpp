#include "clientapp.h"

#include "appstyle.h"
#include "batchrunner.h"
#include "commandline.h"
#include "convertjob.h"
#include "dialogs/qtdialogs.h"
#include "dialogs/scripteddialogs.h"
#include "exportjob.h"
#include "files/recoverywriter.h"
#include "headlessprint.h"
#include "outputfile.h"
#include "record/clientdoc.h"
#include "recoveryoffer.h"
#include "res/identity.h"
#include "settingsmove.h"
#include "thumbnail.h"
#include "view/clientview.h"
#include "window/mainframe.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QProcess>
#include <QScreen>
#include <QTextStream>
#include <QTimer>

#include <cstdio>

CClientApp::CClientApp(int& argc, char** argv) : QApplication(argc, argv) {
    setOrganizationName(QStringLiteral(TRIQ_SETTINGS_ORGANISATION));
    setApplicationName(QStringLiteral(TRIQ_SETTINGS_APPLICATION));
    setApplicationVersion(QStringLiteral(TRIQ_VERSION));
    // No display name: Qt would add it to every window's title, and the main window's caption
    // is fixed. The installed desktop entry, so that the desktop matches the window to it.
    setDesktopFileName(QStringLiteral(TRIQ_APP_ID));
}

CClientApp::~CClientApp() {
    // A normal exit: the recovery file goes. The window goes before the document it shows.
    m_leftFilesSearch.reset();
    m_leftFilesReceiver.reset();
    m_recovery.reset();
    m_frame.reset();
    m_doc.reset();
    m_dialogs.reset();
}

// Qt's own dialogs (file, print) speak Chinese like the rest of the program.
void CClientApp::InstallTranslations() {
    if (m_qtTranslator.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                            QStringLiteral("_"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(&m_qtTranslator);
}

int CClientApp::run(const CCommandLineInfo& info) {
    QTextStream err(stderr);
    switch (info.action) {
    case CCommandLineInfo::Action::Help:
    case CCommandLineInfo::Action::Version:
    case CCommandLineInfo::Action::Error:
        return AnswerWithoutApplication(info).value_or(2);
    case CCommandLineInfo::Action::Batch:
        MoveOldSettings(ConfigHome());
        return runBatch(info);
    case CCommandLineInfo::Action::Export:
        if (!CheckOutputFile(QStringLiteral("--export"), info.exportPath, info.file, err))
            return 2;
        return RunPictureExport(info, err);
    case CCommandLineInfo::Action::Convert:
        if (!CheckOutputFile(QStringLiteral("--convert"), info.convertPath, info.file, err))
            return 2;
        return RunRecordConversion(info.file, info.convertPath, err);
    case CCommandLineInfo::Action::Thumbnail:
        if (!CheckOutputFile(QStringLiteral("--thumbnail"), info.thumbnailPath, info.file, err))
            return 2;
        // A record that ran out of time may still be laid on a thread of its own, which holds
        // all it uses: the program ends without waiting for it.
        return WriteRecordThumbnail(info.file, info.thumbnailPath, info.thumbnailSize, err);
    case CCommandLineInfo::Action::PrintPdf:
    case CCommandLineInfo::Action::FiguresPdf:
        if (!CheckOutputFile(info.action == CCommandLineInfo::Action::PrintPdf
                                 ? QStringLiteral("--print-pdf")
                                 : QStringLiteral("--figures-pdf"),
                             info.pdfPath, info.file, err))
            return 2;
        return RunHeadlessPrint(info, err);
    case CCommandLineInfo::Action::Print:
        return RunHeadlessPrint(info, err);
    case CCommandLineInfo::Action::Run:
        MoveOldSettings(ConfigHome());
        InstallTranslations();
        return runWindow(info);
    }
    return 2;
}

int CClientApp::runWindow(const CCommandLineInfo& info) {
    // Fontconfig takes a while to read its configuration: the font database loads on a thread of
    // its own while the window is built, and the window's first text waits for it.
    m_fontsLoaded = std::async(std::launch::async, [] { QFontDatabase::families(); });
    setStyle(new CAppStyle);
    auto dialogs = std::make_unique<CQtDialogs>();
    CQtDialogs& qtDialogs = *dialogs;
    m_dialogs = std::move(dialogs);
    m_doc = std::make_unique<CClientDoc>();
    // This copy's recovery file is claimed, and the files that copies which did not end normally
    // left are looked for, each on a thread of its own; the window does not wait for them, and
    // the question about the files comes once they are read.
    m_recovery = std::make_unique<CRecoveryWriter>(*m_doc);
    m_leftFilesReceiver = std::make_unique<QObject>();
    m_leftFilesSearch = std::make_unique<CLeftRecoverySearch>(
        RecoveryDirectory(), m_recovery->filePath(), m_leftFilesReceiver.get(),
        [this](std::shared_ptr<LeftRecoveryFiles> files) { OfferLeftRecords(*files); });
    m_frame = std::make_unique<CMainFrame>(*m_doc, *m_dialogs);
    m_frame->UseStoredCoordinates();
    m_frame->UseStoredVariationLetters();
    qtDialogs.setParentWidget(m_frame.get());

    m_doc->OnNewDocument();
    // The files after the first open in windows of their own.
    for (const QString& file : info.moreFiles) {
        QProcess::startDetached(applicationFilePath(),
                                {QStringLiteral("--"), QFileInfo(file).absoluteFilePath()});
    }
    if (!info.file.isEmpty() && !m_frame->files().openFile(info.file))
        return 1;
    if (const QScreen* screen = m_frame->screen())
        m_frame->FitToScreen(screen->availableGeometry());
    m_frame->show();
    return exec();
}

void CClientApp::OfferLeftRecords(LeftRecoveryFiles& files) {
    if (!m_frame || m_frame->hasClosed())
        return;
    // Not over another question: once that is answered.
    if (activeModalWidget()) {
        QTimer::singleShot(250, m_leftFilesReceiver.get(),
                           [this, left = std::make_shared<LeftRecoveryFiles>(std::move(files))] {
                               OfferLeftRecords(*left);
                           });
        return;
    }
    // A restored record takes this window: the record in it is saved first if the user wants,
    // and a record file open in it opens again in a window of its own.
    const auto mayReplace = [this] {
        if (!m_frame->files().maybeSave())
            return false;
        if (!m_doc->pathName().empty()) {
            QProcess::startDetached(
                applicationFilePath(),
                {QStringLiteral("--"), QString::fromStdString(m_doc->pathName())});
        }
        return true;
    };
    const RecoveryOutcome outcome = OfferRecovery(*m_doc, *m_dialogs, files, mayReplace);
    m_frame->files().adoptRestored(outcome.restored, outcome.proposedPath);
    if (!outcome.message.isEmpty())
        m_dialogs->message(outcome.message);
}

int CClientApp::runBatch(const CCommandLineInfo& info) {
    setStyle(new CAppStyle);
    auto dialogs = std::make_unique<CScriptedDialogs>();
    CScriptedDialogs& scripted = *dialogs;
    m_dialogs = std::move(dialogs);
    m_doc = std::make_unique<CClientDoc>();
    m_frame = std::make_unique<CMainFrame>(*m_doc, *m_dialogs);

    // Without a standard input there are no commands.
    QFile stdIn;
    QBuffer none;
    QIODevice& in = stdIn.open(fileno(stdin), QIODevice::ReadOnly) ? static_cast<QIODevice&>(stdIn)
                                                                   : static_cast<QIODevice&>(none);
    if (&in == &none)
        none.open(QIODevice::ReadOnly);
    QTextStream out(stdout);
    QTextStream err(stderr);
    CBatchRunner runner(*m_frame, scripted, out, err);
    m_doc->OnNewDocument();
    m_recovery = std::make_unique<CRecoveryWriter>(*m_doc);
    bool restored = false;
    if (info.restore != CCommandLineInfo::Restore::None) {
        scripted.setRestoreAnswer(info.restore == CCommandLineInfo::Restore::Yes
                                      ? CUserDialogs::RestoreAnswer::Yes
                                      : CUserDialogs::RestoreAnswer::No);
        const RecoveryOutcome outcome =
            OfferRecovery(*m_doc, scripted, RecoveryDirectory(), m_recovery->filePath());
        restored = outcome.restored;
        m_frame->files().adoptRestored(outcome.restored, outcome.proposedPath);
        if (!outcome.message.isEmpty())
            m_dialogs->message(outcome.message);
    }
    if (!restored && !info.file.isEmpty() && !m_frame->files().openFile(info.file)) {
        out.flush();
        return 1;
    }
    return runner.run(in);
}
