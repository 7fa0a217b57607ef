import QtQuick

// A casino chip drawn from shapes: a red disc with white rings and a gold
// centre.
Item {
    id: root
    property real size: 20
    width: size
    height: size

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "#c62828"
        border.color: "#ffffff"
        border.width: Math.max(1, root.size * 0.07)
    }
    Rectangle {
        anchors.centerIn: parent
        width: root.size * 0.7
        height: width
        radius: width / 2
        color: "transparent"
        border.color: "#ffffff"
        border.width: Math.max(1, root.size * 0.06)
        opacity: 0.8
    }
    Rectangle {
        anchors.centerIn: parent
        width: root.size * 0.34
        height: width
        radius: width / 2
        color: "#f2c94c"
        border.color: "#a67c00"
        border.width: 1
    }
}
