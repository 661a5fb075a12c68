/*
 * Builds one row per colour entry, a button beside a colour swatch, and turns a click on either
 * into Choose. Choose writes the entry into the shared application state for the current line,
 * tells the configuration window through the callback to repaint its label, and hides the chart.
 * The caller sets the line before showing the chart. The event filter supplies what the plain
 * swatch widget lacks, a click, and shows a white frame around the swatch whose button has the
 * focus.
 */
#include "ui/config/color_chart.h"

#include "shell/fixed_text.h"
#include "ui/classic/palette16.h"
#include "ui/classic/shape.h"
#include "ui/classic/twips.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPushButton>

namespace ui {

ColorChart::ColorChart(shell::AppState& state, LabelSetter setLabel, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_state(state),
      m_setLabel(std::move(setLabel))
{
    setObjectName("Color_chart");
    setWindowTitle("Color Chart");
    setColors(this, kWhite, kBlack);
    setGeometry(twipsRect(105, 1410, 2205, 4605));

    for (int k = 0; k < kEntries; ++k) {
        const config::ColorChartEntry& entry = config::kColorChartEntries[static_cast<size_t>(k)];
        // Rows are 315 twips, or 21 pixels, apart: k = 2 gives 945 twips, which is pixel 63.
        const int top = 315 + 315 * k;
        const QString index = QString::number(k);

        auto* frame = new Shape(this, QColor(), kWhite);
        frame->setObjectName("Shape1_" + index);
        // The frame is larger than the swatch on every side, by 45 to 60 twips, so its outline
        // stays visible around it.
        placeTwips(frame, 1510, top - 60, 600, 330);
        frame->hide();
        m_frames[static_cast<size_t>(k)] = frame;

        auto* swatch = new QWidget(this);
        swatch->setObjectName("Picture1_" + index);
        placeTwips(swatch, 1560, top, 495, 225);
        setColors(swatch, kBlack, palette16(entry.paletteIndex));
        swatch->installEventFilter(this);
        m_swatches[static_cast<size_t>(k)] = swatch;

        auto* button =
            new QPushButton(QString::fromUtf8(entry.caption.data(), static_cast<int>(entry.caption.size())), this);
        button->setObjectName("Command1_" + index);
        placeTwips(button, 120, top, 1335, 225);
        setColors(button, kBlack, kLightGray);
        button->installEventFilter(this);
        connect(button, &QPushButton::clicked, this, [this, k] { Choose(k); });
        m_buttons[static_cast<size_t>(k)] = button;
    }
}

void ColorChart::Choose(int k)
{
    if (k < 0 || k >= kEntries)
        return;
    const config::ColorChartEntry& entry = config::kColorChartEntries[static_cast<size_t>(k)];
    // With a line out of range nothing is stored and no label changes, but the chart still hides.
    if (m_line >= 0 && m_line < shell::kColorLines) {
        shell::ColorLine& rec = m_state.colorLines[static_cast<size_t>(m_line)];
        rec.colorName = shell::fixedField(entry.caption, shell::kColorNameWidth);
        rec.colorNumber = static_cast<std::int16_t>(entry.paletteIndex);
        if (m_setLabel)
            m_setLabel(m_line, m_buttons[static_cast<size_t>(k)]->text(), entry.paletteIndex);
    }
    hide();
}

bool ColorChart::eventFilter(QObject* watched, QEvent* event)
{
    for (int k = 0; k < kEntries; ++k) {
        const size_t i = static_cast<size_t>(k);
        if (watched == m_buttons[i]) {
            if (event->type() == QEvent::FocusIn)
                m_frames[i]->show();
            else if (event->type() == QEvent::FocusOut)
                m_frames[i]->hide();
            // The focus change is only observed. It still goes on to the base class and the
            // button, which needs it for its own drawing.
            break;
        }
        if (watched == m_swatches[i]) {
            if (event->type() == QEvent::MouseButtonRelease) {
                const auto* mouse = static_cast<QMouseEvent*>(event);
                // A pressed widget keeps the mouse until release, so the release can arrive from
                // outside the swatch. Dragging off before letting go therefore cancels the choice.
                if (mouse->button() == Qt::LeftButton && m_swatches[i]->rect().contains(mouse->position().toPoint())) {
                    Choose(k);
                    return true;
                }
            }
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace ui
