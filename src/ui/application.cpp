/*
 * Gives the application its style, palette, font, name and icon in one pass over the QApplication.
 * The font depends on the primary screen: at scale 1 the classic font file is tried first, and on
 * a scaled screen, or when the file yields no family, a generic sans-serif takes its place. The
 * family that results is kept in a file-level string, which stays empty until configureApplication
 * has run, so applicationFontFamily is useful only after it.
 */
#include "ui/application.h"

#include "ui/access/accessibility.h"
#include "ui/classic/classic_style.h"
#include "ui/classic/palette16.h"
#include "ui/classic/pictures.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPalette>
#include <QScreen>

namespace ui {

namespace {

// Loaded by path: fontconfig hides bitmap-style fonts by default.
QString loadClassicFamily()
{
    const int id = QFontDatabase::addApplicationFont(QString::fromUtf8(kClassicFontPath));
    // A font file that cannot be loaded gives -1; the empty name returned here sends the caller to
    // the fallback font.
    if (id < 0)
        return {};
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString() : families.first();
}

// With no primary screen the scale counts as 1; 1.25 or 2.0 counts as scaled.
bool unscaled()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return !screen || screen->devicePixelRatio() == 1.0;
}

QPalette classicPalette()
{
    QPalette pal;
    // Each group is set, so an inactive window keeps the active colours and only the text of
    // disabled controls differs.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Window, kLightGray);
        pal.setColor(group, QPalette::Button, kLightGray);
        pal.setColor(group, QPalette::Base, kWhite);
        pal.setColor(group, QPalette::AlternateBase, kLightGray);
        pal.setColor(group, QPalette::Light, kWhite);
        pal.setColor(group, QPalette::Midlight, kLightGray);
        pal.setColor(group, QPalette::Mid, kDarkGray);
        pal.setColor(group, QPalette::Dark, kDarkGray);
        pal.setColor(group, QPalette::Shadow, kBlack);
        pal.setColor(group, QPalette::Highlight, kBlue);
        pal.setColor(group, QPalette::HighlightedText, kWhite);
        pal.setColor(group, QPalette::ToolTipBase, kLightYellow);
        pal.setColor(group, QPalette::ToolTipText, kBlack);
        const QColor text = group == QPalette::Disabled ? kDarkGray : kBlack;
        pal.setColor(group, QPalette::WindowText, text);
        pal.setColor(group, QPalette::Text, text);
        pal.setColor(group, QPalette::ButtonText, text);
    }
    return pal;
}

QString g_family;

} // namespace

void configureApplication(QApplication& app)
{
    // The application takes ownership of the style.
    app.setStyle(new ClassicStyle);
    installAccessibility(app);
    app.setApplicationName("zarn");
    // Window titles show exactly their captions.
    app.setApplicationDisplayName(QString());
    app.setPalette(classicPalette());

    QFont font;
    const QString classic = unscaled() ? loadClassicFamily() : QString();
    if (!classic.isEmpty()) {
        font = QFont(classic);
    } else {
        font = QFont(QStringLiteral("Sans Serif"));
        font.setStyleHint(QFont::SansSerif);
    }
    font.setPixelSize(kFontPixelSize);
    // At scale 1 text is drawn in whole pixels of its own colour, in every font the windows use.
    if (unscaled())
        font.setStyleStrategy(QFont::NoAntialias);
    app.setFont(font);
    // QFontInfo names the font actually matched, which can differ from a generic request such as
    // "Sans Serif".
    g_family = QFontInfo(font).family();

    app.setWindowIcon(pictures::programIcon());
    // Window managers match windows to the installed desktop entry (and its icon) by this name.
    app.setDesktopFileName(QString::fromUtf8(kDesktopId));
}

QString applicationFontFamily()
{
    return g_family;
}

} // namespace ui
