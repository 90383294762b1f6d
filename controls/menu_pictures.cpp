// Zelvo: the pictures of the menu items, drawn as SVG and compiled in.
#include "controls/menu_pictures.h"

#include <QString>

namespace {

QString PictureFile(const char* name, const char* suffix = "") {
    return QStringLiteral(":/pictures/%1%2.svg").arg(QLatin1String(name), QLatin1String(suffix));
}

} // namespace

QIcon MenuPicture(const char* name) {
    return QIcon(PictureFile(name));
}

QIcon CheckPicture(const char* name) {
    QIcon icon;
    icon.addFile(PictureFile(name), {}, QIcon::Normal, QIcon::On);
    icon.addFile(PictureFile(name, "-off"), {}, QIcon::Normal, QIcon::Off);
    return icon;
}

QIcon FixedPicture(const char* name) {
    QIcon icon;
    icon.addFile(PictureFile(name), {}, QIcon::Normal, QIcon::Off);
    icon.addFile(PictureFile(name), {}, QIcon::Disabled, QIcon::Off);
    return icon;
}
