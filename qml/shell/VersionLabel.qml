import QtQuick

// The small version text shown on the login container and the table.
Text {
    color: "#9fb8a8"
    opacity: 0.8
    font.pixelSize: 22
    font.family: "DejaVu Sans"
}
