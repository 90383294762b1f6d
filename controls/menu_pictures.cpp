// Zelvo: the pictures of the menu items, drawn as SVG and compiled in.
#include "controls/menu_pictures.h"

#include <QApplication>
#include <QString>
#include <QVariant>

namespace {

QString PictureFile(const char* name, const char* suffix = "") {
    // For example, name "open" with suffix "-off" gives ":/pictures/open-off.svg", a Qt resource
    // path.
    return QStringLiteral(":/pictures/%1%2.svg").arg(QLatin1String(name), QLatin1String(suffix));
}

} // namespace

QIcon KeptIcon(const QByteArray& key, const std::function<QIcon()>& make) {
    // Each kind adds its own prefix to the key ("menu.", "check.", "fixed."), so one name used by
    // two kinds is kept as two icons.
    const QByteArray name = "zelvo.icon." + key;
    const QVariant kept = qApp->property(name.constData());
    // A property that was never set gives an invalid QVariant, which cannot convert, so `make`
    // runs only on the first request.
    if (kept.canConvert<QIcon>()) return kept.value<QIcon>();
    const QIcon icon = make();
    qApp->setProperty(name.constData(), QVariant::fromValue(icon));
    return icon;
}

QIcon MenuPicture(const char* name) {
    return KeptIcon(QByteArray("menu.") + name, [name] { return QIcon(PictureFile(name)); });
}

QIcon CheckPicture(const char* name) {
    return KeptIcon(QByteArray("check.") + name, [name] {
        QIcon icon;
        // The On and Off files are the checked and unchecked looks of the action.
        icon.addFile(PictureFile(name), {}, QIcon::Normal, QIcon::On);
        icon.addFile(PictureFile(name, "-off"), {}, QIcon::Normal, QIcon::Off);
        return icon;
    });
}

QIcon FixedPicture(const char* name) {
    return KeptIcon(QByteArray("fixed.") + name, [name] {
        QIcon icon;
        icon.addFile(PictureFile(name), {}, QIcon::Normal, QIcon::Off);
        // Registering the same file for Disabled stops Qt from deriving a greyed picture.
        icon.addFile(PictureFile(name), {}, QIcon::Disabled, QIcon::Off);
        return icon;
    });
}
