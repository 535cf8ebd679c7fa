import QtQuick
import Plyx.Components

// The table of routes: every page the module opens, by route name, with the parameters the page takes. The
// frame's navigator holds the one table; the route factory, the directory and every push name a route here.
// A parameter is a required property of its page, so a page opened without one fails at once instead of
// showing empty. An id parameter (assessmentId, seriesId, exerciseId, reliefId) is the id's decimal text,
// never a number.
// Pages that are not part of the module yet stand in as placeholders that carry their route name and
// declare the same parameters as the page to come.
QtObject {
    id: routes

    // route name -> { page: Component, parameters: [names] }
    readonly property var table: ({
            "splash-page": {
                "page": routes.splashPage,
                "parameters": []
            },
            "directory": {
                "page": routes.directoryPage,
                "parameters": []
            },
            "empty-keys": {
                "page": routes.emptyKeysPage,
                "parameters": []
            },
            "assessments": {
                "page": routes.assessmentsPage,
                "parameters": []
            },
            "assessment": {
                "page": routes.assessmentPage,
                "parameters": ["assessmentId"]
            },
            "assessment-series": {
                "page": routes.assessmentSeriesPage,
                "parameters": ["seriesId"]
            },
            "prescriptions": {
                "page": routes.prescriptionsPage,
                "parameters": []
            },
            "prescription": {
                "page": routes.prescriptionPage,
                "parameters": ["index", "exerciseId"]
            },
            "health-score": {
                "page": routes.healthScorePage,
                "parameters": []
            },
            "movement-health-dashboard": {
                "page": routes.healthDashboardPage,
                "parameters": []
            },
            "relief": {
                "page": routes.reliefPage,
                "parameters": ["reliefId"]
            },
            "relief-flow": {
                "page": routes.reliefFlowPage,
                "parameters": ["reliefId"]
            },
            "session-builder": {
                "page": routes.sessionBuilderPage,
                "parameters": []
            },
            "minis": {
                "page": routes.sessionsPage,
                "parameters": []
            },
            "quorix-session-loading": {
                "page": routes.sessionLoadingPage,
                "parameters": []
            },
            "quorix-session-overview": {
                "page": routes.sessionDetailsPage,
                "parameters": []
            },
            "workout-session-screen": {
                "page": routes.sessionExercisesPage,
                "parameters": []
            }
        })

    // Whether `routeName` is in the table.
    function has(routeName: string): bool {
        return Object.keys(routes.table).indexOf(routeName) >= 0;
    }

    // The page component of a route, or null for a name that is not in the table.
    function page(routeName: string): Component {
        return routes.has(routeName) ? routes.table[routeName].page : null;
    }

    // The names of a route's parameters, in the order of its entry in the table.
    function parameters(routeName: string): list<string> {
        return routes.has(routeName) ? routes.table[routeName].parameters : [];
    }

    // The names of every route.
    function names(): list<string> {
        return Object.keys(routes.table);
    }

    readonly property Component splashPage: Component {
        SplashPage {
        }
    }
    readonly property Component directoryPage: Component {
        DirectoryPage {
        }
    }
    readonly property Component emptyKeysPage: Component {
        ErrorEmptyKeysPage {
        }
    }
    readonly property Component assessmentsPage: Component {
        AssessmentsPage {
        }
    }
    readonly property Component assessmentPage: Component {
        AssessmentPage {
        }
    }
    readonly property Component assessmentSeriesPage: Component {
        AssessmentSeriesPage {
        }
    }
    readonly property Component prescriptionsPage: Component {
        PrescriptionsPage {
        }
    }
    readonly property Component prescriptionPage: Component {
        PrescriptionPage {
        }
    }
    readonly property Component healthScorePage: Component {
        HealthScorePage {
        }
    }
    readonly property Component healthDashboardPage: Component {
        HealthDashboardPage {
        }
    }
    readonly property Component reliefPage: Component {
        ReliefPage {
        }
    }
    readonly property Component reliefFlowPage: Component {
        ReliefFlowPage {
        }
    }
    readonly property Component sessionBuilderPage: Component {
        SessionBuilderPage {
        }
    }
    readonly property Component sessionsPage: Component {
        SessionsPage {
        }
    }
    readonly property Component sessionLoadingPage: Component {
        SessionLoadingPage {
        }
    }
    readonly property Component sessionDetailsPage: Component {
        SessionDetailsPage {
        }
    }
    readonly property Component sessionExercisesPage: Component {
        SessionExercisesPage {
        }
    }
}
