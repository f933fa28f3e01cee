// The least a Qt Widgets program does to show a window: the baseline that the
// program's own start-up time is measured against.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget w;
    w.setWindowTitle(QStringLiteral("startup-baseline"));
    w.resize(794, 556);
    w.show();
    return app.exec();
}
