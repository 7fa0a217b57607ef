import QtQuick
import Holdem
import Holdem.Ui

// The results of a finished tournament: a podium over the dimmed table,
// first place in the middle and highest, each place with the finisher's
// avatar, name and prize. A place without a picture shows a plain face.
Item {
    id: root
    required property TournamentWinnerPanel panel

    visible: panel.shown
    anchors.fill: parent

    Rectangle {
        anchors.fill: parent
        color: "#000000"
        opacity: 0.82
    }
    // The table beneath takes no taps while the results are up.
    MouseArea { anchors.fill: parent }

    Text {
        objectName: "resultsTitle"
        anchors.horizontalCenter: parent.horizontalCenter
        y: parent.height * 0.12
        text: qsTr("Tournament results")
        color: "#f4e3b5"
        font.pixelSize: 34 * TextScale.factor
        font.bold: true
    }

    Row {
        objectName: "podium"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: parent.height * 0.1
        spacing: 18
        // Second, first, third from left to right.
        Repeater {
            // Each entry carries what its place draws, so the place reads
            // nothing outside itself.
            model: {
                const places = []
                for (const index of [1, 0, 2])
                    if (index < root.panel.WinnersList.length)
                        places.push({ winner: root.panel.WinnersList[index], rank: index })
                return places
            }
            delegate: Column {
                id: place
                required property var modelData
                readonly property TournamentWinners winner: modelData.winner
                readonly property int rank: modelData.rank
                objectName: "place" + (place.rank + 1)
                visible: winner !== null && winner.shown
                anchors.bottom: parent.bottom
                spacing: 8
                width: 220

                Item {
                    width: parent.width
                    height: 96
                    AvatarBadge {
                        objectName: "winnerAvatar"
                        visible: place.winner !== null && place.winner.Profile.sprite.length > 0
                        model: place.winner ? place.winner.Profile : null
                        anchors.centerIn: parent
                        width: 92
                        height: 92
                    }
                    Rectangle {
                        objectName: "noPicture"
                        visible: place.winner !== null && place.winner.Profile.sprite.length === 0
                        anchors.centerIn: parent
                        width: 92
                        height: 92
                        radius: width / 2
                        color: "#44514b"
                        border.color: "#d4af37"
                        border.width: 3
                    }
                }
                Text {
                    objectName: "winnerName"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    text: place.winner ? place.winner.WinnerName.text : ""
                    color: "#ffffff"
                    font.pixelSize: 20 * TextScale.factor
                    font.bold: true
                }
                Text {
                    objectName: "winnerPrice"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: place.winner ? place.winner.WinnerPrice.text : ""
                    color: "#f0c75e"
                    font.pixelSize: 18 * TextScale.factor
                }
                // The step of the podium, tallest for the winner.
                Rectangle {
                    width: parent.width
                    height: place.rank === 0 ? 150 : (place.rank === 1 ? 110 : 80)
                    radius: 6
                    color: place.rank === 0 ? "#c49a2c" : (place.rank === 1 ? "#9aa4a8" : "#a8683a")
                    Text {
                        anchors.centerIn: parent
                        text: String(place.rank + 1)
                        color: "#1b140a"
                        font.pixelSize: 44 * TextScale.factor
                        font.bold: true
                    }
                }
            }
        }
    }
}
