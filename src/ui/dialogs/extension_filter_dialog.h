#pragma once
// The extension filter dialog: one option per extension of the directory and "*.*". A click on
// an option puts its pattern in filterText; Cancel blanks the options and leaves "*.*".

#include "panel/extension_filter.h"
#include "shell/app_state.h"

#include <QDialog>

#include <array>
#include <string>
#include <vector>

class QPushButton;

namespace ui {

class Frame3D;
class OptionButton3D;

// Window `Filter_Ext`.
class ExtensionFilterDialog : public QDialog {
    Q_OBJECT
public:
    explicit ExtensionFilterDialog(shell::AppState& state, QWidget* parent = nullptr);

    // Sizes the dialog for the options, shows them and sets the one of the file pattern; the
    // options past them are hidden.
    void prepare(const panel::FilterExtOptions& options);

public slots:
    // Cancel and Escape.
    void reject() override;

private:
    void choose(int k);

    shell::AppState& m_state;
    std::vector<std::string> m_patterns; // the options' patterns as bytes, by index
    Frame3D* m_frame = nullptr; // `Frame3D1`
    std::array<OptionButton3D*, panel::kExtOptions> m_options{}; // `Ext_<i>`
    QPushButton* m_cancel = nullptr; // `Cancel_btn`
    QPushButton* m_ok = nullptr; // `OK_btn`
};

} // namespace ui
