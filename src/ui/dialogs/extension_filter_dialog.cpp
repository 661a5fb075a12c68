/*
 * Offers a fixed set of option buttons, made once and hidden, of which prepare() shows as many as
 * there are patterns. A click writes the pattern to m_state.filterText at once, so OK merely
 * closes the dialog and without a click the text stays as it was. Cancel blanks the options, so
 * prepare() has to run again before the next opening.
 */
#include "ui/dialogs/extension_filter_dialog.h"

#include "ui/classic/frame3d.h"
#include "ui/classic/option_button3d.h"
#include "ui/classic/palette16.h"
#include "ui/classic/twips.h"

#include <QPushButton>

namespace ui {

namespace {

constexpr int kLeft = 915;
constexpr int kTop = 465;
constexpr int kHeight = 6510;
constexpr int kFrameTop = 180;
constexpr int kFrameHeight = 6225;
// Twenty options of 300 twips from top 100 end at 6100, within the frame height of 6225.
constexpr int kOptionsPerColumn = 20;

void placeDialog(QDialog* d, int width)
{
    const QRect client = twipsRect(kLeft, kTop, width, kHeight);
    d->setGeometry(client);
    // When prepare() changes the width, the earlier fixed size still limits setGeometry; this call
    // is what brings in the new size.
    d->setFixedSize(client.size());
}

} // namespace

ExtensionFilterDialog::ExtensionFilterDialog(shell::AppState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      m_state(state), m_patterns(panel::kExtOptions)
{
    setObjectName("Filter_Ext");
    setWindowTitle(panel::kFilterExtCaption);
    setWindowColors(this, kBlack, kLightGray);
    placeDialog(this, 4770);

    m_frame = new Frame3D(QString(), this);
    m_frame->setObjectName("Frame3D1");
    placeTwips(m_frame, 1500, kFrameTop, 1230, kFrameHeight);

    for (int k = 0; k < panel::kExtOptions; ++k) {
        auto* option = new OptionButton3D(QString(), m_frame);
        option->setObjectName(QString("Ext_%1").arg(k));
        // Fills column by column: option 23 is in column 1, row 3, at left 1300 and top 1000.
        placeTwips(option, 300 + 1000 * (k / kOptionsPerColumn), 100 + 300 * (k % kOptionsPerColumn), 765, 300);
        option->hide();
        connect(option, &OptionButton3D::clicked, this, [this, k] { choose(k); });
        m_options[static_cast<size_t>(k)] = option;
    }

    m_cancel = new QPushButton("Cancel", this);
    m_cancel->setObjectName("Cancel_btn");
    placeTwips(m_cancel, 3690, 5310, 795, 330);

    m_ok = new QPushButton("OK", this);
    m_ok->setObjectName("OK_btn");
    placeTwips(m_ok, 3690, 5790, 795, 330);
    m_ok->setDefault(true);

    connect(m_cancel, &QPushButton::clicked, this, &ExtensionFilterDialog::reject);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
}

void ExtensionFilterDialog::prepare(const panel::FilterExtOptions& options)
{
    const panel::FilterExtLayout& l = options.layout;
    placeDialog(this, l.dialogWidth);
    placeTwips(m_frame, l.frameLeft, kFrameTop, l.frameWidth, kFrameHeight);
    placeTwips(m_cancel, l.buttonLeft, 5310, 795, 330);
    placeTwips(m_ok, l.buttonLeft, 5790, 795, 330);

    for (int k = 0; k < panel::kExtOptions; ++k) {
        OptionButton3D* option = m_options[static_cast<size_t>(k)];
        const bool offered = k < static_cast<int>(options.captions.size());
        // Options past the captions get an empty pattern, so none from an earlier directory
        // remains.
        m_patterns[static_cast<size_t>(k)] = offered ? options.captions[static_cast<size_t>(k)] : "";
        if (!offered) {
            option->hide();
            continue;
        }
        // Exclusive buttons cannot all be cleared while exclusive.
        option->setAutoExclusive(false);
        // If checked matches no index, no option is marked. filterText is not touched, as
        // setChecked does not emit clicked.
        option->setChecked(k == options.checked);
        option->setAutoExclusive(true);
        option->setText(QString::fromUtf8(m_patterns[static_cast<size_t>(k)]));
        option->show();
    }
}

void ExtensionFilterDialog::choose(int k)
{
    // Takes the stored bytes, not the button's text, which has been through a UTF-8 conversion.
    m_state.filterText = m_patterns[static_cast<size_t>(k)];
}

void ExtensionFilterDialog::reject()
{
    for (size_t k = 0; k < m_options.size(); ++k) {
        m_options[k]->setText(QString());
        m_options[k]->hide();
        m_patterns[k].clear();
    }
    // Overwrites what a click may already have put here; the filter from before the opening is not
    // restored.
    m_state.filterText = panel::kAllFilesPattern;
    QDialog::reject();
}

} // namespace ui
