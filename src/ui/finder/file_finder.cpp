#include "ui/finder/file_finder.h"

#include "host/file_services.h"
#include "host/host.h"
#include "search/finder.h"
#include "ui/busy_work.h"
#include "ui/classic/dir_list.h"
#include "ui/classic/drive_list.h"
#include "ui/classic/label.h"
#include "ui/classic/palette16.h"
#include "ui/classic/twips.h"
#include "ui/dialogs/zarn_message.h"
#include "ui/finder/found_files_model.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <optional>

namespace ui {

namespace {

constexpr int kWidth = 4035;
constexpr int kHeight = 4470;

const QString kSearchCaption = QStringLiteral("&Search");
const QString kResetCaption = QStringLiteral("&Reset");
const QString kExitCaption = QStringLiteral("E&xit");
const QString kCancelCaption = QStringLiteral("Cancel");

constexpr qint64 kNsPerMs = 1'000'000;
// While a search runs, the files found join the list every 20 ms at the most, and never sooner
// than ten times as long as they took to join it the time before.
constexpr qint64 kShowFoundPaceNs = 20 * kNsPerMs;
constexpr qint64 kShowFoundPaceTimesCost = 10;
// How often input is let through while a search runs.
constexpr qint64 kLetInputThroughPaceNs = 2 * kNsPerMs;

QString shown(const std::string& dosText)
{
    return QString::fromUtf8(host::displayName(dosText));
}

} // namespace

FileFinder::FileFinder(host::Host& host, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      m_host(host)
{
    setObjectName("WinSeek");
    setWindowTitle("File Find");
    setModal(true);
    setGeometry(twipsRect(150, 1710, kWidth, kHeight));
    setFixedSize(size());
    setWindowColors(this, kBlack, kLightGray);

    m_criteria = new QWidget(this);
    m_criteria->setObjectName("Picture1");
    placeTwips(m_criteria, 0, 0, kWidth, 3105);

    auto* searchCaption = classicLabel(m_criteria, "lblCriteria", "Search For:", 510, 105, 1335, 255);

    m_searchSpec = new QLineEdit("*.*", m_criteria);
    m_searchSpec->setObjectName("txtSearchSpec");
    placeTwips(m_searchSpec, 2040, 120, 1575, 285);
    m_searchSpec->selectAll();
    m_searchSpec->installEventFilter(this);

    m_driveList = new DriveList(m_host.drives, m_criteria);
    m_driveList->setObjectName("drvList");
    placeTwips(m_driveList, 270, 540, 1575, 315);

    m_dirList = new DirList(m_host.drives, m_criteria);
    m_dirList->setObjectName("dirList");
    placeTwips(m_dirList, 2070, 540, 1575, 2280);
    m_dirList->setOpenOn(DirList::OpenOn::Click);
    m_dirList->installEventFilter(this);

    m_fileList = new QListWidget(m_criteria);
    m_fileList->setObjectName("filList");
    placeTwips(m_fileList, 60, 1740, 1815, 225);
    m_fileList->hide();

    m_results = new QWidget(this);
    m_results->setObjectName("Picture2");
    placeTwips(m_results, 0, 0, kWidth, 2895);
    m_results->hide();

    auto* foundCaption = classicLabel(m_results, "lblfound", "Files Found:", 120, 120, 1095, 255);
    m_foundCountLabel =
        classicLabel(m_results, "lblCount", QString::fromUtf8(search::kNoneFoundText), 1170, 120, 1095, 255);

    m_found = new FoundFilesModel(this);
    m_foundFiles = new QListView(m_results);
    m_foundFiles->setObjectName("lstFoundFiles");
    m_foundFiles->setModel(m_found);
    placeTwips(m_foundFiles, 210, 540, 3375, 2175);
    m_foundFiles->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_foundFiles->setUniformItemSizes(true);

    m_search = new QPushButton("Search", this);
    m_search->setObjectName("cmdSearch");
    placeTwips(m_search, 315, 3645, 840, 540);
    m_search->setDefault(true);

    m_exit = new QPushButton("Exit", this);
    m_exit->setObjectName("cmdExit");
    placeTwips(m_exit, 1315, 3645, 735, 540);

    m_useSelected = new QPushButton("Use Selected", this);
    m_useSelected->setObjectName("Command1");
    placeTwips(m_useSelected, 2230, 3645, 1425, 540);

    for (QWidget* w : {m_criteria, m_results, static_cast<QWidget*>(searchCaption), static_cast<QWidget*>(foundCaption),
                       static_cast<QWidget*>(m_foundCountLabel)})
        setWindowColors(w, kBlack, kLightGray);

    connect(m_search, &QPushButton::clicked, this, &FileFinder::searchClicked);
    connect(m_exit, &QPushButton::clicked, this, &FileFinder::exitClicked);
    connect(m_useSelected, &QPushButton::clicked, this, &FileFinder::useSelectedClicked);
    connect(m_searchSpec, &QLineEdit::textChanged, this, &FileFinder::refreshFileList);
    connect(m_driveList, &DriveList::driveChosen, this, &FileFinder::driveChosen);
    connect(m_dirList, &DirList::pathChanged, this, &FileFinder::refreshFileList);
    connect(m_dirList, &DirList::openFailed, this, [this](const host::Error& error) { message(error.text); });
    connect(m_foundFiles, &QListView::clicked, this, [this] { m_useSelected->setEnabled(true); });
    // A selection made with the keys (Down, Shift+Down, Space) enables it as a click does.
    connect(m_foundFiles->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (m_foundFiles->selectionModel()->hasSelection())
            m_useSelected->setEnabled(true);
    });
    refreshFileList();
}

void FileFinder::showEvent(QShowEvent* event)
{
    m_useSelected->setEnabled(false);
    QDialog::showEvent(event);
}

void FileFinder::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_useSelected->setEnabled(false);
    QDialog::changeEvent(event);
}

bool FileFinder::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_searchSpec && event->type() == QEvent::FocusIn) {
        // After the focus change itself, which would otherwise place the cursor.
        QTimer::singleShot(0, m_searchSpec, &QLineEdit::selectAll);
    } else if (watched == m_dirList && event->type() == QEvent::FocusOut) {
        const std::string highlighted = m_dirList->highlightedPath();
        if (!highlighted.empty() && highlighted != m_dirList->path()) {
            const host::Status opened = m_dirList->setPath(highlighted);
            if (!opened)
                message(opened.error().text);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FileFinder::searchClicked()
{
    // The button stays the default while a search runs; a nested search would empty the list
    // under the running one.
    if (m_inSearch)
        return;
    m_found->clear();
    const BusyWork busy;
    if (m_search->text() == kResetCaption) {
        reset();
        m_searchSpec->setFocus();
    } else if (const std::string highlighted = m_dirList->highlightedPath();
               !highlighted.empty() && highlighted != m_dirList->path()) {
        // The user sees where the search will start and presses Search again.
        const host::Status opened = m_dirList->setPath(highlighted);
        if (!opened)
            message(opened.error().text);
    } else {
        runSearch();
    }
}

void FileFinder::runSearch()
{
    m_criteria->hide();
    m_results->show();
    m_exit->setText(kCancelCaption);

    const std::string start = m_dirList->path();
    const std::string pattern = m_searchSpec->text().toStdString();
    std::string stoppedIn = start;
    std::optional<host::Error> incomplete;
    m_searching = true;
    m_inSearch = true;

    // Input is let through every few milliseconds, on entering a directory or while the walk is
    // busy in one, so that Cancel and Use Selected reach the search at once; a round of the
    // event loop costs more than all else this thread does for most directories. The first
    // files found show at once, later ones join the list every few milliseconds: each time they
    // do, the list is drawn and laid out whole, which once per directory would cost more with
    // every directory of a large tree. For the same reason the pace slows once a list of
    // hundreds of thousands takes more than a tenth of it to lay out.
    QElapsedTimer clock;
    clock.start();
    qint64 shownAt = 0;
    qint64 showPace = kShowFoundPaceNs;
    qint64 inputAt = -kLetInputThroughPaceNs; // input goes through at the first chance
    const auto letInputThrough = [&] {
        const qint64 now = clock.nsecsElapsed();
        const bool firstFiles = m_found->rowCount() == 0 && m_found->added() > 0;
        if (firstFiles || now - shownAt >= showPace) {
            flushFound();
            shownAt = clock.nsecsElapsed();
            showPace = std::max(kShowFoundPaceNs, kShowFoundPaceTimesCost * (shownAt - now));
        }
        if (firstFiles || now - inputAt >= kLetInputThroughPaceNs) {
            QCoreApplication::processEvents();
            inputAt = clock.nsecsElapsed();
        }
        return m_searching;
    };
    const search::FinderEvents events{
        [&](std::string_view dir) {
            stoppedIn.assign(dir);
            return letInputThrough();
        },
        [&](std::string_view path, const host::DirIdentity& folder) { m_found->add(path, folder); },
        [&](const host::Error& error) { incomplete = error; },
        letInputThrough,
    };
    const auto end = search::runSearch(m_host.drives, *host::DosPath::parse(start), pattern, events);
    flushFound();
    m_inSearch = false;
    m_searching = false;

    if (!end) {
        message(end.error().text);
    } else if (incomplete) {
        // A search that missed part of the tree must not pass for a complete one.
        message(std::string(search::kIncompleteSearchMessage) + incomplete->text);
    }
    if (end && *end != search::FinderEnd::Finished) {
        if (*end == search::FinderEnd::ListFull)
            message(std::string(search::kListFullMessage));
        // The directory list stays where the search stopped. It was searched a moment ago; if
        // it has gone since, the list simply stays at the start.
        (void)m_dirList->setPath(stoppedIn);
    }
    refreshFileList();
    m_search->setText(kResetCaption);
    m_search->setFocus();
    m_exit->setText(kExitCaption);
}

void FileFinder::flushFound()
{
    if (!m_found->showAdded())
        return;
    m_foundCountLabel->setText(QString::fromStdString(search::countText(m_found->added())));
    // The list lays its new rows out at once: its own deferred layout waits for the event loop
    // to be idle, which it never is while the search runs.
    m_foundFiles->doItemsLayout();
}

void FileFinder::exitClicked()
{
    emit selectionClearWanted();
    if (m_exit->text() == kCancelCaption) {
        m_searching = false;
        return;
    }
    reset();
    done(QDialog::Accepted);
}

void FileFinder::useSelectedClicked()
{
    std::vector<search::FoundFile> chosen;
    for (int i = 0; i < m_found->rowCount(); ++i) {
        if (!m_foundFiles->selectionModel()->isRowSelected(i))
            continue;
        search::FoundFile file = m_found->file(i);
        // Reset blanks the entries; a blank one names no file.
        if (!file.path.empty())
            chosen.push_back(std::move(file));
    }
    emit filesChosen(search::handOverRecords(chosen));
    if (m_exit->text() == kCancelCaption) {
        m_searching = false;
        return;
    }
    reset();
    done(QDialog::Accepted);
}

void FileFinder::reset()
{
    m_found->blank();
    m_foundCountLabel->setText(QString::fromUtf8(search::kNoneFoundText));
    m_searching = false;
    m_results->hide();
    m_criteria->show();
    m_search->setText(kSearchCaption);
    m_exit->setText(kExitCaption);
    const host::DosPath current = m_host.drives.currentDirectory();
    (void)m_dirList->setPath(current.text()); // the working directory was readable at start-up
    m_driveList->setDrive(current.drive());
}

void FileFinder::driveChosen(char letter)
{
    // A drive that is not ready is refused without a word: the list goes back to its drive.
    if (!m_dirList->setPath(m_host.drives.currentDirectory(letter).text()))
        m_driveList->setDrive(m_dirList->path()[0]);
}

void FileFinder::refreshFileList()
{
    m_fileList->clear();
    const auto dir = host::DosPath::parse(m_dirList->path());
    if (!dir)
        return;
    // The list is hidden; a directory that cannot be read simply shows no files in it.
    const auto files = host::listFiles(m_host.drives, *dir, m_searchSpec->text().toStdString(), true);
    if (!files)
        return;
    for (const std::string& name : *files)
        m_fileList->addItem(shown(name));
}

void FileFinder::message(const std::string& messageText)
{
    showZarnMessage(this, shown(messageText));
}

} // namespace ui
