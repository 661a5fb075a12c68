/*
 * Builds the Zip, Edit and View tool panels with their shadows, the Undelete button and the
 * selection list's popup menu, and returns pointers to them in a FileOpControls. The button goes
 * into the command panel the caller passes, so that panel must exist first; the rest are placed in
 * the window.
 */
#include "ui/main/main_file_op_controls.h"

#include "ui/classic/palette16.h"
#include "ui/classic/panel3d.h"
#include "ui/classic/shape.h"
#include "ui/main/control_builders.h"

#include <QLabel>
#include <QPushButton>

namespace ui {

namespace {

// The names must match those given to menuItem in buildFileOpControls.
constexpr MenuItem kSelectionMenu[] = {
    {"Move", "Move", false},
    {"Delete_Files", "Delete Files", false},
    {"Rename_files", "Rename File", false},
    {"Copy_Files", "Copy Files", false},
    {"line1", "-", false},
    {"Cancel2", "Cancel", false},
};

// A black tool panel with its large caption label ("Zip", "Edit", "View").
Panel3D* toolPanel(QWidget* parent, const QString& name, int l, int t, QLabel*& caption, const QString& captionName,
                   const QString& text, const QColor& color, int cl, int ct, int cw, int ch)
{
    Panel3D* p = panel(parent, name, kBlack, l, t, 1500, 450);
    // Tab can reach the panel, but a click does not give it the focus.
    p->setFocusPolicy(Qt::TabFocus);
    caption = label(p, captionName, text, color, kBlack, cl, ct, cw, ch, Qt::AlignHCenter);
    QFont big("Sans Serif");
    // Smoothed or not as the application's own font is.
    big.setStyleHint(QFont::SansSerif, caption->font().styleStrategy());
    big.setPixelSize(24); // 18 points at 96 dots per inch
    caption->setFont(big);
    // The caption nearly fills the panel, and Zip's even starts 15 twips above it; a filled
    // background would paint over the panel's edge.
    caption->setAutoFillBackground(false);
    return p;
}

} // namespace

FileOpControls buildFileOpControls(QWidget* window, QWidget* commandPanel)
{
    FileOpControls c;
    // Each shadow lies 60 twips below its panel and 60 to the right, except Zip's at 7875 - 7830 =
    // 45. Created before the panels, the shadows stay beneath them.
    static constexpr int kShadowLefts[3] = {7875, 7890, 7890};
    static constexpr int kShadowTops[3] = {1140, 1770, 2415};
    for (int i = 0; i < 3; ++i)
        c.toolShadows[i] = shadow(window, indexed("Shape9", i), kShadowLefts[i], kShadowTops[i], 1500, 450);
    c.archiverPanel =
        toolPanel(window, "zip_lbl", 7830, 1080, c.archiverCaption, "Label5", "Zip", kYellow, 480, -15, 645, 420);
    c.editorPanel =
        toolPanel(window, "Edit_lbl", 7830, 1710, c.editorCaption, "Label6", "Edit", kGreen, 405, 0, 765, 390);
    c.viewerPanel =
        toolPanel(window, "View_lbl", 7830, 2355, c.viewerCaption, "Label7", "View", kCyan, 345, 15, 930, 360);
    c.undeleteButton = button(commandPanel, "Undelete_btn", "Undelete", 105, 450, 1320, 300);

    c.selectionMenu = popupMenu(window, "dir_menu_2", kSelectionMenu);
    c.moveAction = menuItem(window, "Move");
    c.deleteFilesAction = menuItem(window, "Delete_Files");
    c.renameFileAction = menuItem(window, "Rename_files");
    c.copyFilesAction = menuItem(window, "Copy_Files");
    c.selectionMenuCancelAction = menuItem(window, "Cancel2");
    return c;
}

} // namespace ui
