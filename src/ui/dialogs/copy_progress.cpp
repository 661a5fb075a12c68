#include "ui/dialogs/copy_progress.h"

#include "host/dos_path.h"
#include "ui/classic/label.h"
#include "ui/classic/palette16.h"
#include "ui/classic/shape.h"
#include "ui/classic/twips.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

namespace ui {

namespace {

// The bar counts in thousandths so that files beyond the range of int still show.
constexpr int kSteps = 1000;

QLabel* borderedLabel(QWidget* parent, const char* name, int left, int top, const char* shadowName, int shadowLeft,
                      int shadowTop)
{
    auto* shadow = new Shape(parent, kDarkGray);
    shadow->setObjectName(shadowName);
    placeTwips(shadow, shadowLeft, shadowTop, 4725, 285);
    QLabel* label = classicLabel(parent, name, QString(), left, top, 4725, 285);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setAutoFillBackground(true);
    return label;
}

QLabel* caption(QWidget* parent, const char* name, const char* text, int top, int height)
{
    return classicLabel(parent, name, text, 30, top, 615, height, Qt::AlignRight);
}

} // namespace

CopyProgress::CopyProgress(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName("Form10");
    setWindowTitle("Copying File");
    // The copy lets input through between pieces so that this window stays drawn; the other
    // windows must not start a second operation on the selection meanwhile.
    setWindowModality(Qt::ApplicationModal);
    setGeometry(twipsRect(90, 1980, 5715, 2130));
    setFixedSize(size());

    caption(this, "Label1", "From:", 510, 315);
    m_from = borderedLabel(this, "Label2", 690, 495, "Shape1", 740, 540);
    caption(this, "Label3", "To:", 1395, 285);
    m_to = borderedLabel(this, "Label4", 690, 1395, "Shape2", 740, 1440);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName("Progress");
    m_progress->setRange(0, kSteps);
    m_progress->setTextVisible(false);
    placeTwips(m_progress, 690, 1800, 4725, 210);
}

void CopyProgress::beginFile(const std::string& src, const std::string& dst)
{
    m_from->setText(QString::fromStdString(host::displayName(host::upperCase(src))));
    m_to->setText(QString::fromStdString(host::displayName(host::upperCase(dst))));
    setBarValue(0);
    show();
    keepUp(true);
}

void CopyProgress::bytes(std::int64_t done, std::int64_t total)
{
    // In floating point: done * kSteps would overflow for the largest files.
    setBarValue(total > 0 ? static_cast<int>(static_cast<double>(done) / static_cast<double>(total) * kSteps) : kSteps);
    keepUp(false);
}

void CopyProgress::finish()
{
    hide();
}

void CopyProgress::reject()
{
    m_stopRequested = true;
}

void CopyProgress::closeEvent(QCloseEvent* event)
{
    event->ignore();
    m_stopRequested = true;
}

void CopyProgress::setBarValue(int value)
{
    // The bar would repaint itself at once on every change of its value; it is painted with the
    // window instead.
    m_progress->setUpdatesEnabled(false);
    m_progress->setValue(value);
    m_progress->setUpdatesEnabled(true);
}

void CopyProgress::keepUp(bool fileBegins)
{
    const bool repainted = m_repaint.due();
    if (repainted)
        repaint();
    // The run looks for a stop only before a file, and a run of small files copies hundreds of
    // them between two repaints: Escape and the close button are taken before each file that
    // begins a few milliseconds after the last look.
    if (repainted || (fileBegins && m_input.due()))
        QCoreApplication::processEvents();
}

} // namespace ui
