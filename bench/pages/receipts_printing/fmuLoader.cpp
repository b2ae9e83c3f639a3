/*
 * Reads the loader version through the driver on a button press. The version shows in a read-only
 * edit, which changes only after ReadLoaderVersion passes Check.
 */
#include "fmuLoader.h"

#include "bench/core/untDriver.h"

#include <QLineEdit>

TfmLoader::TfmLoader(QWidget *parent) : TPage(parent), FLayout(this)
{
    using P = TfmLoader;
    FLayout.Panel().Buttons<P>(this, {{"btnReadLoaderVersion", "Прочитать версию загрузчика", "ReadLoaderVersion",
                                       &P::btnReadLoaderVersionClick}});
    edtLoaderVersion = FLayout.Panel().Edit({"edtLoaderVersion", nullptr, "", 100});
    edtLoaderVersion->setReadOnly(true);
}

void TfmLoader::btnReadLoaderVersionClick()
{
    RunAction(this, [&] {
        TDriver &d = Driver();
        Check(d.ReadLoaderVersion());
        edtLoaderVersion->setText(d.LoaderVersion());
    });
}
