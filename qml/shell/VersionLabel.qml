import QtQuick
import Holdem.Ui

// The small version text shown on the login container and the table.
Text {
    color: "#9fb8a8"
    opacity: 0.8
    font.pixelSize: 22 * TextScale.factor
    font.family: "DejaVu Sans"
}
