// A window of the bench's size that shows text, one label and one button: the second baseline of the
// start-up benchmark. Beside the empty window it pays what any window with text pays (the font
// configuration and the first text laid out).
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(745, 510);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Бенвора"), &window));
    layout->addWidget(new QPushButton(QStringLiteral("Закрыть"), &window));
    window.show();
    QTimer::singleShot(0, &application, &QCoreApplication::quit);
    return application.exec();
}
