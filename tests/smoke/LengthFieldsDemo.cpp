// A window with the length controls for the smoke test on a real X display: a length field
// in points, a container with arrows in millimetres, the sensitivity slider and the coordinate
// read-out. Every value the field commits is printed as "value <points>" and shown in the
// title, where the smoke script reads it.
#include "controls/contCoordinateDisplay.h"
#include "controls/contSensitivtySlider.h"
#include "controls/gaUnitsContainerWithArrows.h"
#include "controls/gaUnitsEditField.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <iostream>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Length fields"));
    window.setFixedSize(380, 150);

    auto* pointsLabel = new QLabel(QStringLiteral("Points:"), &window);
    pointsLabel->setGeometry(10, 15, 60, 22);
    auto* field = new gaUnitsEditField(&window);
    field->setGeometry(80, 15, 80, 22);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field->validateEvent = [](double) { return true; };
    QObject::connect(field, &gaUnitsEditField::open2, field,
                     [field] { field->setProps(false, true, 1); });
    QObject::connect(field, &gaUnitsEditField::valueChangedEvent, field, [&window, field] {
        const QString value = QString::number(field->fieldVal());
        std::cout << "value " << value.toStdString() << std::endl;
        window.setWindowTitle(QStringLiteral("Length fields: ") + value);
    });

    auto* offsetLabel = new QLabel(QStringLiteral("Offset:"), &window);
    offsetLabel->setGeometry(10, 50, 60, 22);
    auto* arrows = new gaUnitsContainerWithArrows(&window);
    arrows->move(80, 50);
    arrows->containerValidateEvent = [](double) { return true; };
    QObject::connect(arrows, &gaUnitsContainerWithArrows::gimmeFocus, arrows,
                     [arrows] { arrows->setFocus(); });

    auto* slider = new contSensitivtySlider(&window);
    slider->setGeometry(10, 85, 335, 27);

    auto* readout = new contCoordinateDisplay(&window);
    readout->move(10, 122);

    fw::Control::openControlsOf(&window);
    field->setValAndDisplay(0);
    arrows->setProps(false, true, 1);
    arrows->setUnits(3);
    arrows->setValueInPoints(10, false);
    slider->setValue(0.85);
    readout->setUnits(0);
    readout->displayCoordinates(144, -72);

    window.show();
    return app.exec();
}
