import QtQuick

// A small pile of chips.
Item {
    width: 30
    height: 30
    Repeater {
        model: 3
        Rectangle {
            required property int index
            width: 26
            height: 10
            radius: 5
            x: 2
            y: 18 - index * 7
            color: ["#c0392b", "#2471a3", "#f1c40f"][index]
            border.color: "#ffffff"
            border.width: 1.5
        }
    }
}
