#pragma once
// The colour chart: thirteen named colours, one of which becomes the colour of the colour line
// that the configuration window is choosing for.

#include "config/color_chart_entries.h"
#include "shell/app_state.h"

#include <QWidget>

#include <array>
#include <functional>

class QPushButton;

namespace ui {

class Shape;

// Window `Color_chart`.
class ColorChart : public QWidget {
    Q_OBJECT
public:
    // Repaints the configuration window's Color_Label(line) with the chosen caption and colour.
    using LabelSetter = std::function<void(int line, const QString& caption, int colorNo)>;

    ColorChart(shell::AppState& state, LabelSetter setLabel, QWidget* parent = nullptr);

    // The colour line the next choice goes to: the line whose extension was typed or whose
    // colour label was pressed last.
    void setLine(int line) { m_line = line; }
    int line() const { return m_line; }
    // The chosen entry goes to the line; the chart then hides.
    void Choose(int k);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static constexpr int kEntries = static_cast<int>(config::kColorChartEntries.size());

    shell::AppState& m_state;
    LabelSetter m_setLabel;
    int m_line = 0;
    std::array<QPushButton*, kEntries> m_buttons{};
    std::array<QWidget*, kEntries> m_swatches{};
    std::array<Shape*, kEntries> m_frames{};
};

} // namespace ui
