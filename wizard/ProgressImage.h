#pragma once

#include <QLabel>

class QMovie;

// The animated picture a page shows while it searches; hidden when idle.
class TProgressImage : public QLabel
{
    Q_OBJECT

public:
    explicit TProgressImage(QWidget *parent = nullptr);

    void Start();
    void Stop();
    bool Running() const;

private:
    QMovie *FMovie;
};
